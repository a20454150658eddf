// Visibility and greying of the transporter block by its " Type" and " Use Number".
#include <iterator>

#include "Atom/GroupUiUpdate.h"
#include "Sprite/TransporterParams.h"

namespace Common {

namespace {

// A namespace of its own for reading the offsets unqualified: a unity build shares the anonymous
// namespace with the other sources of the folder.
namespace TransporterVisibility {

using namespace TransporterBlock;
namespace Type = TransporterType;

// One column per shape: Point, Line, Path, Text Layer, Plane, Disk, Ring, Cuboid, Sphere,
// Sphere(Surface). S shown, H hidden, g shown and greyed while " Use Number" is off.
constexpr VisibilityRow kVisibility[] = {
    {kPath, "HHSHHHHHHH"},          {kTextLayer, "HHHSHHHHHH"}, {kPathTransform, "HHSSHHHHHH"},
    {kNumberX, "HggggggggH"},       {kWidth, "HSHHSSSSSS"},     {kAlignmentX, "HSHHHHHHHH"},
    {kEvenRowOffset, "HHHHggHgHH"}, {kNumberY, "HHHHggHggg"},   {kHeight, "HSHHSSSSSS"},
    {kAlignmentY, "HSHHHHHHHH"},    {kNumberZ, "HHHHHHHggg"},   {kDepth, "HSHHHHHSSS"},
    {kAlignmentZ, "HSHHHHHHHH"},
};
static_assert(everyRowHasColumns(kVisibility, 10), "one column per shape");

// The column of each " Type" value 1..13; a separator acts as the item after it.
constexpr int kColumnOfType[Type::kCount] = {0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9};
constexpr int kPointColumn = 0;

class BlockUpdate : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    PF_Err run() {
        PF_Err err = initEffect();
        // Every stream is taken before anything changes, so a failed lookup changes nothing.
        for (const VisibilityRow& row : kVisibility) {
            if (err) return err;
            err = bind(row.offset);
        }
        return err ? err : apply(value(kType));
    }

private:
    PF_Err apply(A_long type) {
        if (type < 1 || type > Type::kCount) return PF_Err_NONE;
        const int column = kColumnOfType[type - 1];
        const bool numbered = value(kUseNumber) != 0;
        PF_Err err = grey(kUseNumber, column == kPointColumn);
        for (std::size_t k = 0; !err && k < std::size(kVisibility); ++k) {
            const VisibilityRow& row = kVisibility[k];
            const char cell = row.columns[column];
            err = setShown(streams_[k], cell != 'H');
            if (!err && cell == 'g') err = grey(row.offset, !numbered);
        }
        return err;
    }
};

}  // namespace TransporterVisibility

}  // namespace

PF_Err TransporterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                               int base) {
    if (!groupInParams(in_data, params, base, TransporterBlock::kCount)) return PF_Err_INVALID_INDEX;
    return TransporterVisibility::BlockUpdate(pluginId, in_data, suites, params, base).run();
}

}  // namespace Common
