/*
 * Reads, through the host's suites, the camera the calling effect sees and derives its view and
 * projection matrices. readCamera converts the effect time to composition time, asks for the
 * camera layer and its matrix, then derives field of view, aspect and the view matrix, and reads
 * the film size for the focal length when a layer exists. Both init forms call buildProjection
 * even after a host error, so the projection always holds values. Camera::init also reads the
 * layer's depth-of-field streams. worldToPlaneSurface uses the matrices, so it needs init first.
 */
#include "Camera/Camera.h"

#include <cmath>

#include "aegp_camera_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/transform/layer_stream_reader.h"

namespace Common {

namespace {

A_Time currentTime(const PF_InData* in_data) { return {in_data->current_time, in_data->time_scale}; }

}  // namespace

PF_Err SimpleCamera::readCamera(double nearPlane, double farPlane, A_Time time, AEGP_LayerH* cameraLayer,
                                A_Time* compTime) {
    // Stored before any host call, so buildProjection uses them even when a call below fails.
    this->nearPlane = nearPlane;
    this->farPlane = farPlane;
    *compTime = {0, 1};
    *cameraLayer = nullptr;
    const AEGP_PFInterfaceSuite1* pf = suites_.PFInterfaceSuite1();
    // Each host call runs only when the ones before it succeeded, and the first error is the one
    // returned.
    PF_Err err = pf->AEGP_ConvertEffectToCompTime(in_data_->effect_ref, time.value, time.scale, compTime);
    if (!err) err = pf->AEGP_GetEffectCamera(in_data_->effect_ref, compTime, cameraLayer);
    // Starts as the identity so that a failed call leaves nothing indeterminate behind.
    A_Matrix4 host = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    if (!err) err = pf->AEGP_GetEffectCameraMatrix(in_data_->effect_ref, compTime, &host, &distance, &width, &height);

    const PF_ANSICallbacks& ansi = in_data_->utils->ansi;
    // Vertical angle from half the plane's height over the zoom: height 1080 and distance 1080
    // give 2·atan(0.5) ≈ 0.927 radians.
    fieldOfView = 2 * ansi.atan(height * 0.5 / distance);
    aspect = double(width) / double(height);
    // The host matrix is copied element by element, keeping its row-vector layout.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) cameraMatrix[r][c] = host.mat[r][c];
    }
    viewMatrix = cameraMatrix.inverse();

    // Film is read only with a camera layer and no error so far.
    if (*cameraLayer && !err) err = readFilm(*cameraLayer);
    return err;
}

PF_Err SimpleCamera::readFilm(AEGP_LayerH cameraLayer) {
    const AEGP_CameraSuite2* cameras = suites_.CameraSuite2();
    AEGP_CameraType type = AEGP_CameraType_PERSPECTIVE;
    PF_Err err = cameras->AEGP_GetCameraType(cameraLayer, &type);
    if (err) return err;
    cameraType = type;
    AEGP_FilmSizeUnits units = AEGP_FilmSizeUnits_NONE;
    double filmSize = 0.0;
    err = cameras->AEGP_GetCameraFilmSize(cameraLayer, &units, &filmSize);
    if (err) return err;
    const PF_ANSICallbacks& ansi = in_data_->utils->ansi;
    // The film size becomes a vertical extent: for a 1920×1080 plane, a horizontal 36 gives 20.25
    // and a diagonal 36 gives 1080 / 2202.9 × 36 ≈ 17.65.
    double vertical = filmSize;
    if (units == AEGP_FilmSizeUnits_HORIZONTAL) {
        vertical = double(height) / double(width) * filmSize;
    } else if (units == AEGP_FilmSizeUnits_DIAGONAL) {
        vertical = double(height) / ansi.sqrt(double(width) * width + double(height) * height) * filmSize;
    }
    // Half that extent over the tangent of half the angle: 20.25 with the 0.927-radian angle gives
    // 10.125 / 0.5 = 20.25, in film units.
    focalLength = (vertical * 0.5) / ansi.tan(fieldOfView * 0.5);
    return PF_Err_NONE;
}

void SimpleCamera::buildProjection() {
    Orvane::Matrix4<double> p;
    // The perspective matrix in row-vector form: p[2][3] = -1 puts the negated camera z into w.
    if (cameraType == 0) {
        const double t = std::tan(fieldOfView * 0.5);
        p[0][0] = 1 / (aspect * t);
        p[1][1] = 1 / t;
        p[2][2] = -(nearPlane + farPlane) / (farPlane - nearPlane);
        p[2][3] = -1;
        p[3][2] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
        p[3][3] = 0;
    } else {
        p[0][0] = -2.0 / width;
        p[1][1] = -2.0 / height;
        p[2][2] = -2.0 / 101;
        p[3][2] = -99.0 / 101;
        p[3][3] = 1;
    }
    projectionMatrix = p;
}

PF_Err SimpleCamera::init(double nearPlane, double farPlane, A_Time time) {
    AEGP_LayerH cameraLayer = nullptr;
    A_Time compTime{};
    // buildProjection runs whatever readCamera returned, using the fields as far as it filled
    // them.
    const PF_Err err = readCamera(nearPlane, farPlane, time, &cameraLayer, &compTime);
    buildProjection();
    return err;
}

PF_Err SimpleCamera::init(double nearPlane, double farPlane) {
    return init(nearPlane, farPlane, currentTime(in_data_));
}

std::optional<Orvane::Vector2<double>> SimpleCamera::worldToPlaneSurface(const Orvane::Vector3<double>& p) const {
    const double in[4] = {p.x, p.y, p.z, 1.0};
    double v[4];
    for (int c = 0; c < 4; ++c) {
        v[c] = in[0] * viewMatrix[0][c] + in[1] * viewMatrix[1][c] + in[2] * viewMatrix[2][c] + in[3] * viewMatrix[3][c];
    }
    // A point is kept only with a camera-space z above 0; a NaN z fails this test too.
    if (!(v[2] > 0)) return std::nullopt;
    double clip[4];
    for (int c = 0; c < 4; ++c) {
        clip[c] = v[0] * projectionMatrix[0][c] + v[1] * projectionMatrix[1][c] + v[2] * projectionMatrix[2][c] +
                  v[3] * projectionMatrix[3][c];
    }
    // Normalized coordinates become pixels with both axes flipped: with width 1920, an x of 0
    // lands at 960.
    const double x = width * (1 - clip[0] / clip[3]) * 0.5;
    const double y = height * (1 - clip[1] / clip[3]) * 0.5;
    // A w of 0 or a degenerate matrix leaves x or y infinite or NaN, which is rejected here.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return Orvane::Vector2<double>(x, y);
}

PF_Err Camera::init(double nearPlane, double farPlane, A_Time time) {
    AEGP_LayerH cameraLayer = nullptr;
    A_Time compTime{};
    PF_Err err = readCamera(nearPlane, farPlane, time, &cameraLayer, &compTime);
    if (cameraLayer) {
        Orvane::LayerStreamReader reader(pluginId_, in_data_, suites_, cameraLayer, compTime);
        // The reader receives the earlier host error before any stream is read.
        if (err) reader.fail(err);
        depthOfField = reader.flag(AEGP_LayerStream_DEPTH_OF_FIELD);
        // Each read passes the current member as its fallback value.
        focusDistance = reader.scalar(AEGP_LayerStream_FOCUS_DISTANCE, focusDistance);
        aperture = reader.scalar(AEGP_LayerStream_APERTURE, aperture);
        // Host percent to fraction: a blur level of 100 becomes 1.0.
        blurLevel = reader.scalar(AEGP_LayerStream_BLUR_LEVEL, blurLevel) * 0.01;
        err = reader.error();
    }
    buildProjection();
    return err;
}

PF_Err Camera::init(double nearPlane, double farPlane) { return init(nearPlane, farPlane, currentTime(in_data_)); }

}  // namespace Common
