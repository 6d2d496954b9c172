/*
 * Creates the CPManager object and fills it from two parts of the content, the cross-promotion
 * settings and the store links, within one creation batch that has to be closed before the manager
 * is returned.
 */
#include "content/builders/CPManagerBuilder.h"

#include "game/ads/crosspromo/CPManager.h"
#include "platform/core/Engine.h"

namespace fm {

CPManager& BuildCPManager(Engine& engine, const GameContent& content) {
  // The settings are in place before the manager's creation reads them.
  engine.BeginCreationBatch();
  CPManager& manager = engine.CreateObject("CPManager").AddComponent<CPManager>();
  const GameContent::CrossPromotion& settings = content.cross_promotion;
  manager.FeedHost = settings.feed_host;
  manager.ExtraCaFile = settings.extra_ca_file;
  manager.StallTimeoutSeconds = settings.stall_timeout_seconds;
  manager.StoreScheme = settings.store_scheme;
  manager.OwnStoreIdentifier = content.links.package_identifier;
  engine.EndCreationBatch();
  return manager;
}

}  // namespace fm
