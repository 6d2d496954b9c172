/*
 * Builds the JSON by appending fixed member names and plain numbers or booleans; no value is free
 * text, so nothing needs escaping.
 */
#include "TruckGameDataJson.h"

namespace fm {

namespace {
const char* Bool(bool value) { return value ? "true" : "false"; }
}  // namespace

std::string TruckGameDataJson::Line(const TruckGameData& data) {
  std::string text = "{\"IsAdsRemoved\":";
  text += Bool(data.IsAdsRemoved);
  text += ",\"TotalCash\":" + std::to_string(data.TotalCash);
  text += ",\"IsTrucksDataPopulated\":";
  text += Bool(data.IsTrucksDataPopulated);
  text += ",\"TotalTrucks\":" + std::to_string(data.TotalTrucks);
  text += ",\"CurrentTruck\":" + std::to_string(data.CurrentTruck);
  text += ",\"TruckUnlockedOrNot\":";
  // An absent array and an empty one stay distinct: null against []. Two flags, the first set,
  // give [true,false].
  if (!data.TruckUnlockedOrNot) {
    text += "null";
  } else {
    text += '[';
    for (std::size_t i = 0; i < data.TruckUnlockedOrNot->size(); ++i) {
      if (i > 0) text += ',';
      text += Bool((*data.TruckUnlockedOrNot)[i]);
    }
    text += ']';
  }
  text += '}';
  return text;
}

}  // namespace fm
