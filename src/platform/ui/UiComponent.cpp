/*
 * Passes enabling, disabling and order changes on to the current module's tree, and does nothing
 * while there is no current module.
 */
#include "platform/ui/UiComponent.h"

#include "platform/ui/UiModule.h"

namespace fm {

void UiComponent::OnEnabled() {
  if (UiModule* ui = UiModule::Current()) ui->Tree().List(*this);
}

void UiComponent::OnDisabled() {
  if (UiModule* ui = UiModule::Current()) ui->Tree().Unlist(*this);
}

void UiComponent::MarkOrderChanged() const {
  if (UiModule* ui = UiModule::Current()) ui->Tree().MarkOrderChanged();
}

}  // namespace fm
