#pragma once

#include "platform/audio/AudioClip.h"

namespace fm::clip_recipes {

// Interface sounds.
AudioClip BtnClick();
AudioClip Transition();
AudioClip Achievement();
AudioClip Error();
AudioClip Alert();

// The tractor and the world around it.
AudioClip TrailerAttach();
AudioClip Horn1();
AudioClip Horn2();
AudioClip EngineStart1();
AudioClip EngineStart2();
AudioClip EngineLoop();
AudioClip SeatBeltWarning();
AudioClip SeatBeltClick();
AudioClip HandBrake();
AudioClip BrakePressure();
AudioClip IndicatorTick();
AudioClip ReverseBeeper();
AudioClip Rain();

// Weather, night and the eagle.
AudioClip EagleCry();
AudioClip Wind();
AudioClip NightAmbience();
AudioClip Thunder();

// Farm animals.
AudioClip Cow();
AudioClip Sheep();
AudioClip Chicken();

// Loopable menu tunes.
AudioClip MenuMusic1();
AudioClip MenuMusic2();

}  // namespace fm::clip_recipes
