#pragma once

namespace fm {

class GameObject;

/// The start point of a location's group of start candidates: for now always the first
/// candidate; the group's own chooser (fresh start or restart point) takes this over.
GameObject* ChooseStartPoint(GameObject& location_group);

}  // namespace fm
