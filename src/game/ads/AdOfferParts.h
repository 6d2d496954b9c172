#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace fm {

class AudioClip;
class AudioSource;
class GameObject;
class Text;

/// What the two video-funded offers share: their texts, hiding the offer and the result panel.
namespace ad_unlock {

inline constexpr const char* kWatchedTitle = "<color=white>AD WATCHED</color>";
inline constexpr const char* kFailedTitle = "<color=red>ERROR</color>";
inline constexpr const char* kFailedDescription =
    "- AD FAILED TO SHOW OR SKIPPED\n- CHECK INTERNET CONNECTION\n- TRY AGAIN";
inline constexpr double kResultSeconds = 3.0;

/// The count with at least two digits: "04", "19", "120".
std::string TwoDigits(int count);
void WriteAll(const std::vector<Ref<Text>>& texts, const std::string& text);
void HideAll(const std::vector<Ref<GameObject>>& objects);
void Show(const std::vector<Ref<GameObject>>& objects, std::size_t index);
/// An offer's result panel with its two texts.
struct ResultPanel {
  Ref<GameObject> panel;
  Ref<Text> title;
  Ref<Text> description;
};
/// Writes the result, plays its sound and shows the panel for three seconds of real time, then
/// hides it and clears the ads manager's reward type.
Routine ShowResultCo(ResultPanel view, std::string title, std::string description, Ref<AudioSource> source,
                     std::shared_ptr<const AudioClip> sound);

}  // namespace ad_unlock
}  // namespace fm
