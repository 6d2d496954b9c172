// Serves a made-up cross-promotion feed and its pictures over HTTPS on 127.0.0.1, and writes a
// copy of the game's content that points the game at it and trusts its certificate, so that a
// person can see the promotions in a window (scripts/promo-feed.sh). Runs until interrupted.
//   furrowmark-feed-server --content-out DIR [--content-from DIR]
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LoopbackHttpServer.h"
#include "support/PromoFeed.h"
#include "support/TestCertificate.h"

namespace {

constexpr const char* kFeedPath = "/cp/xmls/googlecpads.xml";

int Usage() {
  std::fprintf(stderr, "usage: furrowmark-feed-server --content-out DIR [--content-from DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The build supplies this default folder as a macro; --content-from replaces it.
  fs::path from = FURROWMARK_CONTENT_DIR;
  fs::path out;
  // Options are read in pairs of name and value, and a repeated option takes its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--content-out") {
      out = argv[i + 1];
    } else if (option == "--content-from") {
      from = argv[i + 1];
    } else {
      return Usage();
    }
  }
  // argc counts the program name, so complete pairs make it odd: 3 with one option, 5 with both.
  // An even count means an option lacks its value.
  if (out.empty() || argc % 2 == 0) return Usage();

  // Interrupts are taken by sigwait below, not by the default handler.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Threads inherit the signal mask, so this comes before the server is constructed: a thread that
  // left these signals unblocked could take one and end the process before sigwait sees it.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  const fm::TestCertificate certificate = fm::TestCertificate::Loopback();
  fm::LoopbackHttpServer server(certificate);

  using fm::PromoFeed;
  const auto& games = PromoFeed::Games();
  PromoFeed feed;
  // The sections are created up front because push_back below needs a list to exist in each
  // optional.
  feed.icons.emplace();
  feed.rects.emplace();
  feed.interstitials.emplace();
  for (std::size_t n = 0; n < games.size(); ++n) {
    const int variant = static_cast<int>(n);
    const std::string id = games[n].identifier;
    const std::string icon = "/pictures/" + id + "-icon.png";
    const std::string rect = "/pictures/" + id + "-rect.png";
    const std::string full = "/pictures/" + id + "-full.png";
    server.Serve(icon, {.headers = {{"Content-Type", "image/png"}}, .body = fm::PromoPicture(256, 256, variant)});
    server.Serve(rect, {.headers = {{"Content-Type", "image/png"}}, .body = fm::PromoPicture(600, 200, variant)});
    server.Serve(full, {.headers = {{"Content-Type", "image/png"}}, .body = fm::PromoPicture(1024, 576, variant)});
    const std::string store = PromoFeed::StoreLink(id);
    feed.icons->push_back({id, server.Url(icon), store});
    // Only the first two games get a rectangle ad, although the pictures are served for all four:
    // the feed lists 4 icons, 2 rectangles and 4 interstitials.
    if (n < 2) feed.rects->push_back({id, server.Url(rect), store});
    feed.interstitials->push_back({id, server.Url(full), store});
  }
  // Xml takes a snapshot as text, so it is called once the lists are complete.
  server.Serve(kFeedPath, {.headers = {{"Content-Type", "application/xml"}}, .body = feed.Xml()});

  std::error_code error;
  // The error is not examined here; without the folder, WriteCertificate below throws.
  fs::create_directories(out, error);
  // The path goes into game.json, so it is made absolute to hold whatever directory the game
  // starts in.
  const fs::path ca = fs::absolute(out / "feed-ca.pem");
  certificate.WriteCertificate(ca);
  for (const auto& entry : fs::directory_iterator(from)) {
    // Only JSON files directly in the folder are copied. game.json is left out because an edited
    // version is written below.
    if (entry.path().extension() == ".json" && entry.path().filename() != "game.json") {
      fs::copy_file(entry.path(), out / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  // The false turns off parse exceptions, so a missing or malformed file yields a discarded value.
  // The object check also rejects valid JSON such as an array.
  nlohmann::json game = nlohmann::json::parse(std::ifstream(from / "game.json"), nullptr, false);
  if (game.is_discarded() || !game.is_object()) {
    std::fprintf(stderr, "furrowmark-feed-server: %s is not a JSON object\n", (from / "game.json").c_str());
    return 1;
  }
  // Indexing creates crossPromotion when it is absent and leaves its other keys as they were.
  game["crossPromotion"]["feedHost"] = server.HostAndPort();
  game["crossPromotion"]["extraCaFile"] = ca.string();
  // Written last: its presence says the server is up.
  const fs::path written = out / "game.json.part";
  // The temporary stream closes at the end of this statement, so the text is flushed before the
  // rename. Renaming within one folder replaces the target in a single step, so a script waiting
  // for game.json does not find it half written.
  std::ofstream(written) << game.dump(2) << "\n";
  fs::rename(written, out / "game.json");

  std::printf("Feed on %s with %zu made-up games; content for the game in %s\n", server.Url(kFeedPath).c_str(),
              games.size(), out.c_str());
  // Output to a pipe or file is buffered, and the wait below would otherwise hold this line back
  // until exit.
  std::fflush(stdout);
  int signal = 0;
  // Blocks until SIGINT or SIGTERM arrives, then lets main return normally so that the server is
  // destroyed in order.
  sigwait(&stop, &signal);
  std::printf("Feed server stopped after %zu requests.\n", server.RequestCount());
  return 0;
}
