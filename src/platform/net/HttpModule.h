#pragma once

#include "platform/core/EngineModule.h"
#include "platform/net/HttpClient.h"

namespace fm {

class Engine;

/// Runs an HTTP client in the frame: it polls at the start of each frame, so completions reach
/// game code on the main thread before the components' hooks. It joins the engine's frame and
/// installs its client as Http::Client() when made, and undoes both when destroyed.
class HttpModule final : public EngineModule {
 public:
  explicit HttpModule(Engine& engine);
  ~HttpModule() override;
  HttpModule(const HttpModule&) = delete;
  HttpModule& operator=(const HttpModule&) = delete;

  void BeginFrame() override;
  HttpClient& Client() { return client_; }

 private:
  Engine& engine_;
  HttpClient client_;
  HttpClient* previous_;
};

}  // namespace fm
