// The four DRAWBOT suites (Draw, Supplier, Surface, Path; version 1) over the
// host's DrawbotRecorder. Every call is recorded with its numeric arguments
// (objects by their number) and result. Calls with a reference the recorder does
// not know, or an object of the wrong kind, fail with kBadArgument; supplier calls
// fail as the test's fault injection says.
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// Every argument error uses this one non-zero code; 0 is success.
constexpr DRAWBOT_Err kBadArgument = 1;
// Caps a UTF-16 read at 65536 units, so a string without a terminator still ends.
constexpr int kMaxStringLength = 1 << 16;

// Appends under the records mutex and returns result, so a caller can record and return in one
// statement.
DRAWBOT_Err record(Host& host, const char* function, std::vector<double> args, DRAWBOT_Err result,
                   std::string text = {}) {
    std::lock_guard<std::mutex> lock(host.records().mutex);
    host.records().drawbot.push_back({function, std::move(args), std::move(text), result});
    return result;
}

// An unknown or null reference records as 0, which no object has because ids start at 1.
double idOf(Host& host, DRAWBOT_ObjectRef ref) {
    DrawbotObject* object = host.drawbot().find(ref);
    return object ? object->id : 0;
}

bool isKind(Host& host, DRAWBOT_ObjectRef ref, DrawbotKind kind) {
    DrawbotObject* object = host.drawbot().find(ref);
    return object && object->kind == kind;
}

std::vector<double> colorArgs(const DRAWBOT_ColorRGBA* c) {
    return c ? std::vector<double>{c->red, c->green, c->blue, c->alpha} : std::vector<double>{};
}

// Converts UTF-16 to UTF-8 for the record. A high surrogate followed by a low one is combined:
// 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes. An
// unpaired surrogate is written as three bytes.
std::string utf8(const A_UTF16Char* s) {
    std::string out;
    for (int i = 0; s && s[i] && i < kMaxStringLength; ++i) {
        unsigned cp = s[i];
        // The pair test reads s[i + 1], which at worst is the terminator, because s[i] is non-zero
        // here.
        if (cp >= 0xD800 && cp < 0xDC00 && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        // The code point's range picks the encoded length: one byte below 0x80, two below 0x800,
        // three below 0x10000, otherwise four.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// ---- Draw ----------------------------------------------------------------
DRAWBOT_Err getSupplier(DRAWBOT_DrawRef draw, DRAWBOT_SupplierRef* out) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // Only the recorder's own draw reference is accepted; the out-pointer gets null on failure.
    const bool ok = out && draw == host->drawbot().drawRef();
    if (out) *out = ok ? host->drawbot().supplierRef() : nullptr;
    // The call is recorded whether it succeeds or not.
    return record(*host, "GetSupplier", {}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err getSurface(DRAWBOT_DrawRef draw, DRAWBOT_SurfaceRef* out) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = out && draw == host->drawbot().drawRef();
    if (out) *out = ok ? host->drawbot().surfaceRef() : nullptr;
    return record(*host, "GetSurface", {}, ok ? 0 : kBadArgument);
}

// ---- Supplier ------------------------------------------------------------
// Makes an object of the kind unless the supplier reference is wrong or a fault says no.
template <typename Ref>
DRAWBOT_Err newObject(std::string_view call, DRAWBOT_SupplierRef supplier, DrawbotKind kind, Ref* out,
                      std::vector<double> args) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    DRAWBOT_Err err = 0;
    // Cleared first, so every failure path leaves null behind.
    if (out) *out = nullptr;
    if (!out || supplier != host->drawbot().supplierRef()) {
        err = kBadArgument;
    } else if (auto fault = host->faults().onCall(call)) {
        err = *fault;
    } else {
        *out = reinterpret_cast<Ref>(host->drawbot().create(kind));
        // The new object's number is the last recorded argument; a pen, for instance, records red,
        // green, blue, alpha, size, then its id.
        args.push_back(idOf(*host, *out));
    }
    // record takes a const char*, so the string_view is copied into a null-terminated string
    // first.
    return record(*host, std::string(call).c_str(), std::move(args), err);
}

DRAWBOT_Err newPen(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA* color, float size, DRAWBOT_PenRef* out) {
    // A null colour records no colour values, only the size, and the pen is still made.
    auto args = colorArgs(color);
    args.push_back(size);
    return newObject(Call::NewPen, supplier, DrawbotKind::Pen, out, std::move(args));
}

DRAWBOT_Err newBrush(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA* color, DRAWBOT_BrushRef* out) {
    return newObject(Call::NewBrush, supplier, DrawbotKind::Brush, out, colorArgs(color));
}

DRAWBOT_Err newDefaultFont(DRAWBOT_SupplierRef supplier, float size, DRAWBOT_FontRef* out) {
    return newObject(Call::NewDefaultFont, supplier, DrawbotKind::Font, out, {size});
}

DRAWBOT_Err newPath(DRAWBOT_SupplierRef supplier, DRAWBOT_PathRef* out) {
    return newObject(Call::NewPath, supplier, DrawbotKind::Path, out, {});
}

// A fixed fact of the supplier (text support, font size), answered only to its own supplier.
template <typename Out, typename Fact>
DRAWBOT_Err supplierFact(std::string_view call, const char* function, DRAWBOT_SupplierRef supplier, Out* out,
                         Fact DrawbotRecorder::*fact) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // Checks the out-pointer and the supplier first, then the fault, then reads the recorder
    // member through the member pointer.
    DRAWBOT_Err err = (!out || supplier != host->drawbot().supplierRef()) ? kBadArgument : 0;
    if (!err) {
        if (auto fault = host->faults().onCall(call)) err = *fault;
        else *out = host->drawbot().*fact;
    }
    return record(*host, function, {}, err);
}

DRAWBOT_Err supportsText(DRAWBOT_SupplierRef supplier, A_Boolean* out) {
    return supplierFact(Call::SupportsText, "SupportsText", supplier, out, &DrawbotRecorder::supportsText);
}

DRAWBOT_Err getDefaultFontSize(DRAWBOT_SupplierRef supplier, float* out) {
    return supplierFact(Call::GetDefaultFontSize, "GetDefaultFontSize", supplier, out,
                        &DrawbotRecorder::defaultFontSize);
}

DRAWBOT_Err retainObject(DRAWBOT_ObjectRef object) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // The id is read before the call, because a release to zero removes the object, after which
    // idOf would give 0.
    const double id = idOf(*host, object);
    DRAWBOT_Err err = 0;
    // The fault is checked before the reference, and an injected error leaves the count unchanged.
    if (auto fault = host->faults().onCall(Call::RetainObject)) err = *fault;
    else if (!host->drawbot().retain(object)) err = kBadArgument;
    return record(*host, "RetainObject", {id}, err);
}

DRAWBOT_Err releaseObject(DRAWBOT_ObjectRef object) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const double id = idOf(*host, object);
    DRAWBOT_Err err = 0;
    if (auto fault = host->faults().onCall(Call::ReleaseObject)) err = *fault;
    else if (!host->drawbot().release(object)) err = kBadArgument;
    return record(*host, "ReleaseObject", {id}, err);
}

// ---- Surface -------------------------------------------------------------
bool isSurface(Host& host, DRAWBOT_SurfaceRef surface) { return surface == host.drawbot().surfaceRef(); }

DRAWBOT_Err pushStateStack(DRAWBOT_SurfaceRef surface) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = isSurface(*host, surface);
    if (ok) ++host->drawbot().stateDepth;
    return record(*host, "PushStateStack", {}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err popStateStack(DRAWBOT_SurfaceRef surface) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // Popping at depth 0 fails, so the recorded depth never goes negative.
    const bool ok = isSurface(*host, surface) && host->drawbot().stateDepth > 0;
    if (ok) --host->drawbot().stateDepth;
    return record(*host, "PopStateStack", {}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err paintRect(DRAWBOT_SurfaceRef surface, const DRAWBOT_ColorRGBA* color, const DRAWBOT_RectF32* rect) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    auto args = colorArgs(color);
    // The rectangle is recorded even if the call then fails. A null colour leaves the colour
    // values out, so the rectangle comes first.
    if (rect) args.insert(args.end(), {rect->left, rect->top, rect->width, rect->height});
    const bool ok = isSurface(*host, surface) && color && rect;
    return record(*host, "PaintRect", std::move(args), ok ? 0 : kBadArgument);
}

DRAWBOT_Err fillPath(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_PathRef path,
                     DRAWBOT_FillType fill) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // Each reference must be a live object of the right kind; a pen in the brush slot fails.
    const bool ok = isSurface(*host, surface) && isKind(*host, brush, DrawbotKind::Brush) &&
                    isKind(*host, path, DrawbotKind::Path);
    // The fill type is recorded as a number after the two object ids.
    return record(*host, "FillPath", {idOf(*host, brush), idOf(*host, path), double(fill)}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err strokePath(DRAWBOT_SurfaceRef surface, DRAWBOT_PenRef pen, DRAWBOT_PathRef path) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = isSurface(*host, surface) && isKind(*host, pen, DrawbotKind::Pen) &&
                    isKind(*host, path, DrawbotKind::Path);
    return record(*host, "StrokePath", {idOf(*host, pen), idOf(*host, path)}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err drawString(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_FontRef font,
                       const A_UTF16Char* text, const DRAWBOT_PointF32* origin, DRAWBOT_TextAlignment alignment,
                       DRAWBOT_TextTruncation truncation, float truncationWidth) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    // Needs a live brush and font plus non-null text and origin.
    const bool ok = isSurface(*host, surface) && isKind(*host, brush, DrawbotKind::Brush) &&
                    isKind(*host, font, DrawbotKind::Font) && text && origin;
    std::vector<double> args{idOf(*host, brush), idOf(*host, font)};
    // Without an origin its two values are left out, which shifts the later arguments.
    if (origin) args.insert(args.end(), {origin->x, origin->y});
    args.insert(args.end(), {double(alignment), double(truncation), truncationWidth});
    // The text goes into the record's text field as UTF-8, not into the numeric arguments.
    return record(*host, "DrawString", std::move(args), ok ? 0 : kBadArgument, utf8(text));
}

DRAWBOT_Err setAntiAliasPolicy(DRAWBOT_SurfaceRef surface, DRAWBOT_AntiAliasPolicy policy) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = isSurface(*host, surface);
    // The policy is stored only for the right surface, and getAntiAliasPolicy then returns it.
    if (ok) host->drawbot().antiAlias = policy;
    return record(*host, "SetAntiAliasPolicy", {double(policy)}, ok ? 0 : kBadArgument);
}

DRAWBOT_Err getAntiAliasPolicy(DRAWBOT_SurfaceRef surface, DRAWBOT_AntiAliasPolicy* policy) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = isSurface(*host, surface) && policy;
    // The stored policy is written out only when the surface and pointer are both valid.
    if (ok) *policy = host->drawbot().antiAlias;
    return record(*host, "GetAntiAliasPolicy", {}, ok ? 0 : kBadArgument);
}

// ---- Path ----------------------------------------------------------------
DRAWBOT_Err pathCall(const char* function, DRAWBOT_PathRef path, std::vector<double> args, bool argsOk = true) {
    Host* host = Host::active();
    if (!host) return kBadArgument;
    const bool ok = argsOk && isKind(*host, path, DrawbotKind::Path);
    args.insert(args.begin(), idOf(*host, path));
    return record(*host, function, std::move(args), ok ? 0 : kBadArgument);
}

DRAWBOT_Err moveTo(DRAWBOT_PathRef path, float x, float y) { return pathCall("MoveTo", path, {x, y}); }
DRAWBOT_Err lineTo(DRAWBOT_PathRef path, float x, float y) { return pathCall("LineTo", path, {x, y}); }

DRAWBOT_Err bezierTo(DRAWBOT_PathRef path, const DRAWBOT_PointF32* p1, const DRAWBOT_PointF32* p2,
                     const DRAWBOT_PointF32* p3) {
    // Missing points are never read: the call is recorded with just the path number and fails.
    if (!p1 || !p2 || !p3) return pathCall("BezierTo", path, {}, false);
    return pathCall("BezierTo", path, {p1->x, p1->y, p2->x, p2->y, p3->x, p3->y});
}

DRAWBOT_Err addRect(DRAWBOT_PathRef path, const DRAWBOT_RectF32* rect) {
    if (!rect) return pathCall("AddRect", path, {}, false);
    return pathCall("AddRect", path, {rect->left, rect->top, rect->width, rect->height});
}

DRAWBOT_Err addArc(DRAWBOT_PathRef path, const DRAWBOT_PointF32* center, float radius, float start, float sweep) {
    if (!center) return pathCall("AddArc", path, {}, false);
    return pathCall("AddArc", path, {center->x, center->y, radius, start, sweep});
}

DRAWBOT_Err close(DRAWBOT_PathRef path) { return pathCall("Close", path, {}); }

// Each table lists its functions in the field order of its suite struct.
DRAWBOT_DrawbotSuite1 kDrawSuite = {getSupplier, getSurface};
DRAWBOT_SupplierSuite1 kSupplierSuite = {newPen,         newBrush, supportsText, getDefaultFontSize,
                                         newDefaultFont, newPath,  retainObject, releaseObject};
DRAWBOT_SurfaceSuite1 kSurfaceSuite = {pushStateStack, popStateStack, paintRect,          fillPath,
                                       strokePath,     drawString,    setAntiAliasPolicy, getAntiAliasPolicy};
DRAWBOT_PathSuite1 kPathSuite = {moveTo, lineTo, bezierTo, addRect, addArc, close};

}  // namespace

// Registers the four suites at version 1 under their DRAWBOT suite names.
void addDrawbotSuites(SuiteRegistry& registry) {
    registry.add(kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1, &kDrawSuite);
    registry.add(kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuite_Version1, &kSupplierSuite);
    registry.add(kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuite_Version1, &kSurfaceSuite);
    registry.add(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1, &kPathSuite);
}

}  // namespace Sim
