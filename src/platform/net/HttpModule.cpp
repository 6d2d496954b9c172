/*
 * Ties one client's polling and global installation to the module's lifetime.
 */
#include "platform/net/HttpModule.h"

#include "platform/core/Engine.h"
#include "platform/net/Http.h"

namespace fm {

HttpModule::HttpModule(Engine& engine) : engine_(engine), previous_(Http::Client()) {
  Http::Use(&client_);
  engine_.AddModule(*this);
}

HttpModule::~HttpModule() {
  engine_.RemoveModule(*this);
  // If a newer module has installed its client since, that one stays.
  if (Http::Client() == &client_) Http::Use(previous_);
}

void HttpModule::BeginFrame() { client_.Poll(); }

}  // namespace fm
