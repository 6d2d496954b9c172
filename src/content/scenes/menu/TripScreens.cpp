/*
 * Builds the menu's screens for setting up a trip: trailer, start, destination and job search.
 * Each builder gets its panel from Screen, stores it and the parts the controller needs in
 * GamePlayUIController, and wires the buttons to that controller's methods, so the order of the
 * steps is decided there. Start and destination share one grid builder over the same list of
 * names. The job search lays a beam and one marker per location over a map, then gives JobSearch
 * the markers and the result panel.
 */
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/world/CountrySource.h"
#include "game/drive/JobSearch.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PolygonCollider2D.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kMapSize{760, 420};
constexpr glm::vec4 kMarkGreen{0.2f, 0.85f, 0.3f, 0.9f};

/// A confirm button with an "Unlocked" face and a "Locked" face (asking for a video).
Button& TwoFacedButton(GameObject& screen, const std::string& name, const std::string& caption,
                       GamePlayUIController& menu, std::function<void(GamePlayUIController&)> action) {
  // The button's own caption is empty because the text is on two faces. Both fill the button and
  // lie over each other, so only one can be read at a time.
  Button& button = MenuButton(screen, name, "", {1, 0}, {1, 0}, {-24, 24}, {320, 84}, menu, std::move(action),
                              look::kButtonWarm);
  FillCaption(button.Owner(), "Unlocked", caption, 30).SetBold(true);
  FillCaption(button.Owner(), "Locked", "UNLOCK (VIDEO)", 26).SetBold(true);
  return button;
}

/// The location buttons in a grid, each named by its location and passing its own name.
void LocationButtons(GameObject& screen, const std::vector<std::string>& names, GamePlayUIController& menu,
                     bool destination) {
  GameObject& grid = UiBuilder::Element(screen, destination ? "DestinationButtons" : "StartButtons", {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0, 20}, {900, 360});
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string& name = names[n];
    // Three to a row: n = 4 is column 1 of row 1, so x = 0 and y = -30. Cells of 300 by 130 leave
    // 30 each way between the 270 by 100 buttons.
    const glm::vec2 at{-300.0f + 300.0f * static_cast<float>(n % 3), 100.0f - 130.0f * static_cast<float>(n / 3)};
    // The listener copies the name, because `names` belongs to the caller and is gone by the time
    // the button is pressed.
    Button& button = MenuButton(grid, name, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {270, 100}, menu,
                                [name, destination](GamePlayUIController& m) {
                                  destination ? m.SelectDestination(name) : m.SelectLocation(name);
                                });
    (destination ? menu.DestinationLocationBtns : menu.StartingLocationBtns).push_back(&button);
    // Named as its location, like the button: the controller tells both by name.
    GameObject& mark = Plate(grid, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at + glm::vec2(0, 62), {270, 26}, kMarkGreen).Owner();
    // Centred 62 above the button, the 26-high mark covers 49 to 75, inside the gap that ends at
    // 80 where the row above begins. A mark and a button are pushed for each name, so index n is
    // the same location in both lists.
    mark.Hide();
    if (destination) {
      Caption(mark, "StartOrFinishText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 26}, 18).SetBold(true);
      menu.DestinationLocationHighlighting.push_back(&mark);
    } else {
      menu.StartingLocationHighlighting.push_back(&mark);
    }
  }
}

}  // namespace

void BuildTrailerScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = Screen(parts, "TrailerSlectionPanel", "CHOOSE A TRAILER");
  menu.TrailerSlectionPanel = &screen;
  MenuButton(screen, "PreviousTrailer", "<", {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 120}, menu,
             [](GamePlayUIController& m) { m.SelectTrailer(-1); }, look::kButton, 48);
  MenuButton(screen, "NextTrailer", ">", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {90, 120}, menu,
             [](GamePlayUIController& m) { m.SelectTrailer(+1); }, look::kButton, 48);
  menu.TrailerPlayerBtn =
      &TwoFacedButton(screen, "TrailerPlayerBtn", "GO", menu, [](GamePlayUIController& m) { m.SelectTrailerAndGo(); })
           .Owner();
  MenuButton(screen, "Camera360Btn", "360 VIEW", {0.5f, 0}, {0.5f, 0}, {0, 24}, {200, 60}, menu,
             [](GamePlayUIController& m) { m.Show360Camera("Trailers"); });
  BackButton(screen, menu, "Trailers");
}

void BuildLocationScreens(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  // One list serves both screens, so a location has the same index on each.
  const std::vector<std::string> names = parts.content.LocationNames();

  GameObject& start = Screen(parts, "LocationPanel", "CHOOSE WHERE TO START");
  menu.LocationPanel = &start;
  LocationButtons(start, names, menu, false);
  Button& confirm_start =
      TwoFacedButton(start, "LocationSelectedBtn", "NEXT", menu, [](GamePlayUIController& m) { m.LocationSelected(); });
  // Nothing is chosen yet, so the confirm button starts hidden; the controller is given the object
  // so that it can show it.
  confirm_start.Owner().Hide();
  menu.LocationSelectedBtn = &confirm_start.Owner();
  BackButton(start, menu, "Location");

  GameObject& finish = Screen(parts, "DestinationPanel", "CHOOSE THE DESTINATION");
  menu.DestinationPanel = &finish;
  LocationButtons(finish, names, menu, true);
  Button& confirm_finish = MenuButton(finish, "DestinationSelectedBtn", "FIND A JOB", {1, 0}, {1, 0}, {-24, 24},
                                      {320, 84}, menu, [](GamePlayUIController& m) { m.DestinationSelected(); },
                                      look::kButtonWarm, 30);
  confirm_finish.Owner().Hide();
  menu.DestinationSelectedBtn = &confirm_finish.Owner();
  BackButton(finish, menu, "Destination");
}

void BuildJobSearchScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = Screen(parts, "SearchingJobPanel", "SEARCHING FOR A JOB");
  menu.SearchingJobPanel = &screen;
  GameObject& map = Plate(screen, "SearchMap", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, kMapSize, {0.22f, 0.35f, 0.2f, 0.95f})
                        .Owner();
  // The beam covers the whole map; the one live marker decides what it finds.
  GameObject& beam = UiBuilder::Element(map, "JobSearchObj", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  beam.Hide();
  // The corners lie half the map away from the centre, 380 across and 210 up or down, so the reach
  // comes from these points and not from the 10 by 10 element.
  beam.AddComponent<PolygonCollider2D>().points = {{-kMapSize.x / 2, -kMapSize.y / 2}, {kMapSize.x / 2, -kMapSize.y / 2},
                                                   {kMapSize.x / 2, kMapSize.y / 2}, {-kMapSize.x / 2, kMapSize.y / 2}};
  JobSearch& search = beam.AddComponent<JobSearch>();
  menu.JobSearchObj = &beam;

  // Markers where the locations lie in the country, fitted into the map.
  const float size = parts.content.country ? parts.content.country->Layout().terrain.size : 1500.0f;
  // Without a country there are no markers and Countries stays empty; the 1500 above then places
  // nothing.
  if (parts.content.country) {
    for (const CountryLocation& location : parts.content.country->Layout().locations) {
      // Centres count from the middle of the map. With a size of 1500, a centre at x = 750 lands
      // at 0.5 * 760 * 0.9 = 342, so the 36-wide marker still ends inside the edge at 380.
      const glm::vec2 at{location.centre.x / size * kMapSize.x * 0.9f, location.centre.y / size * kMapSize.y * 0.9f};
      Image& marker = UiBuilder::Panel(map, location.name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {36, 36}, {1, 0.85f, 0.2f, 1});
      // Collider, picture and object are each switched off, so bringing a marker to life means
      // turning on all three.
      marker.Owner().AddComponent<BoxCollider2D>().SetEnabled(false);
      marker.SetEnabled(false);
      marker.Owner().Hide();
      search.Countries.emplace_back(&marker.Owner());
    }
  }
  GameObject& taken = UiBuilder::Element(screen, "JobTaken", {0.5f, 0}, {0.5f, 0}, {0, 24}, {700, 90});
  taken.Hide();
  // Placed on the screen and not under the beam, so hiding the beam does not take it away. PLAY is
  // inside it and so cannot be pressed before it is shown.
  search.JobTaken = &taken;
  Caption(taken, "JobFound", "JOB FOUND!", {0, 0.5f}, {0, 0.5f}, {0, 0}, {320, 60}, 32).color = look::kGold;
  MenuButton(taken, "LetsPlayBtn", "PLAY", {1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 84}, menu,
             [](GamePlayUIController& m) { m.LetsPlay(); }, look::kButtonWarm, 34);
  MenuButton(screen, "HomeBtn", "HOME", {0, 1}, {0, 1}, {24, -24}, {150, 56}, menu,
             [](GamePlayUIController& m) { m.BackToMain(); }, look::kButtonRed);
}

}  // namespace fm
