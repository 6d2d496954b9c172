#pragma once

#include <string_view>

namespace fm {

class QualitySettings;
class VehicleCamera;

/// What the stored graphics choices do to the engine: the quality level, shadows, samples and
/// the vehicle camera's view distance. The renderer follows a change at its next frame (the
/// shadow map and the offscreen targets are remade to the new sizes before anything is drawn).
namespace engine_graphics {

/// Selects quality level `index` with its expensive parts and remembers it for the next launch.
/// False, logged, for a level outside the list.
bool SelectQualityLevel(QualitySettings& quality, int index);
/// "Off", "Low", "Medium" or "High"; false for another value (nothing changes).
bool ApplyShadows(QualitySettings& quality, std::string_view value);
/// "Off" or "2X"; false for another value.
bool ApplyAntiAliasing(QualitySettings& quality, std::string_view value);
/// Every stored choice the engine holds, as the menu would set it: the preset's level (for
/// "Custom", the level last selected), then the stored shadows and anti-aliasing. Run before
/// the window opens, so that it is made for the level.
void ApplyStored(QualitySettings& quality);
/// The camera's far clip from "CameraFar"; a value outside the row keeps the camera's own.
void ApplyCameraFar(VehicleCamera& camera);

}  // namespace engine_graphics
}  // namespace fm
