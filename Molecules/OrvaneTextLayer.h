// The glyph outlines of one text layer at one time, answering lengths and points
// per outline or with all outlines taken as one path in the host's order. Outlines
// are measured with the host's path data suite at the first length or point query.
// Positions and derivatives are the host's, in the layer's units. Every operation
// returns a host error code (0 = none).
#pragma once

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "aegp_suites.h"
#include "orvane/path_point.h"
#include "pf_path_suites.h"

namespace Common {

class TextLayer {
public:
    class Outline {
    public:
        Outline(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_PathOutlinePtr path);
        ~Outline();
        Outline(const Outline&) = delete;
        Outline& operator=(const Outline&) = delete;

        PF_Err init();
        PF_Err getTotalLength(double* length) const;
        // Without segments: PF_Err_BAD_CALLBACK_PARAM, nothing evaluated.
        PF_Err getPathPoint(double length, bool wrap, Orvane::PathPoint* point);

    private:
        PF_InData* in_data_;
        AEGP_SuiteHandler& suites_;
        PF_PathOutlinePtr path_;  // owned by the outlines handle
        int segmentCount_ = 0;
        std::vector<PF_PathSegPrepPtr> preparations_;
        std::vector<double> cumulativeLengths_;
    };

    TextLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer);
    ~TextLayer();
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;

    // Reads the outlines at a composition time, releasing what was held first.
    PF_Err init(A_Time compTime);
    PF_Err dispose();
    bool isValid() const { return outlines_ != nullptr && outlineCount_ > 0; }

    PF_Err getOutlineNum(int* count) const;
    PF_Err initOutlines();
    // An index outside the outlines gives 0 and PF_Err_INVALID_INDEX.
    PF_Err getOutlineLength(int outline, double* length);
    PF_Err getTotalLength(double* length);
    PF_Err getPathPoint(int outline, double length, bool wrap, Orvane::PathPoint* point);
    // Over all outlines as one path; without outlines: PF_Err_BAD_CALLBACK_PARAM.
    PF_Err getPathPoint(double length, bool wrap, Orvane::PathPoint* point);

private:
    PF_Err measured();

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_LayerH layer_;
    AEGP_TextOutlinesH outlines_ = nullptr;
    bool measured_ = false;
    int outlineCount_ = 0;
    std::vector<std::unique_ptr<Outline>> outlineObjects_;
    std::vector<double> cumulativeLengths_;
};

}  // namespace Common
