#pragma once

namespace fm {

class GameObject;

/// What a tractor needs to take part in the country beyond driving. A vehicle template calls
/// FitTractorForCountry once on its root; the parts are there for templates that want fewer.
/// The route-marker reach: a MarkerReach holder "MarkerReach" that keeps a token under the tractor.
GameObject& AddRouteMarkerReach(GameObject& tractor);
/// The zone reach: "ZoneReach", the tractor's one collider tagged "Player", so a zone sees one
/// entry and one exit however many shapes the tractor has.
GameObject& AddZoneReach(GameObject& tractor);
/// Smoke from the child "ExhaustOutlet" (its forward axis points out of the pipe): a particle
/// emitter with VehicleExhaust. Null (logged) when the tractor has no outlet.
GameObject* AddExhaustSmoke(GameObject& tractor);
/// The lamps that light the way at night and in heavy weather: a hidden holder "VehicleLights"
/// with a beam from each low head lamp and from each of the cab roof's "WorkLamps" where it has
/// them, and a blinking beacon light where it has a beacon. Null (logged) when it has no lamps.
GameObject* AddNightLights(GameObject& tractor);
/// The eagle companion under the tractor's "MyEagle" point, when it has one.
GameObject* AddEagle(GameObject& tractor);
/// All of these, and the collision rules of the world's layers.
void FitTractorForCountry(GameObject& tractor);

}  // namespace fm
