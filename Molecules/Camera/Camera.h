// The camera the calling effect sees at a time, as camera, view and projection
// matrices (row vectors: p' = (p, 1)·M). SimpleCamera serves the guides; Camera adds
// the camera layer's depth-of-field settings for the sprite renders.
#pragma once

#include <optional>

#include "AEGP_SuiteHandler.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

class SimpleCamera {
public:
    SimpleCamera(PF_InData* in_data, AEGP_SuiteHandler& suites) : in_data_(in_data), suites_(suites) {}

    // Reads the camera at an effect time (the effect's own time base); the first host
    // error, the members filled as far as the steps got.
    PF_Err init(double nearPlane, double farPlane, A_Time time);
    // The same at the command's current time.
    PF_Err init(double nearPlane, double farPlane);

    // Composition pixels of a world point; empty behind the camera plane or when the
    // projection is not finite (a degenerate camera).
    std::optional<Orvane::Vector2<double>> worldToPlaneSurface(const Orvane::Vector3<double>& p) const;

    double nearPlane = 10.0;
    double farPlane = 10000.0;
    int cameraType = 0;  // AEGP_CameraType: 0 perspective, 1 orthographic
    Orvane::Matrix4<double> cameraMatrix;      // camera to world
    Orvane::Matrix4<double> projectionMatrix;
    Orvane::Matrix4<double> viewMatrix;        // world to camera
    A_short width = 0;   // image plane, composition pixels
    A_short height = 0;
    double distance = 0.0;     // camera to image plane (the zoom)
    double fieldOfView = 0.0;  // vertical, radians
    double focalLength = 0.0;  // film units
    double aspect = 1.0;       // width / height

protected:
    // Steps shared by both cameras; cameraLayer is null when the composition has none.
    PF_Err readCamera(double nearPlane, double farPlane, A_Time time, AEGP_LayerH* cameraLayer, A_Time* compTime);
    void buildProjection();

    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;

private:
    PF_Err readFilm(AEGP_LayerH cameraLayer);
};

class Camera : public SimpleCamera {
public:
    Camera(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites)
        : SimpleCamera(in_data, suites), pluginId_(pluginId) {}

    PF_Err init(double nearPlane, double farPlane, A_Time time);
    PF_Err init(double nearPlane, double farPlane);

    bool depthOfField = false;
    double focusDistance = 0.0;
    double aperture = 0.0;
    double blurLevel = 0.0;  // fraction: the host's percent x 0.01

private:
    int pluginId_;
};

}  // namespace Common
