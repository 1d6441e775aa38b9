// What the person is told about the SMPP provider account, in the current language.
#pragma once

#include <QString>

#include "data/userdata/provider_account.h"

namespace ondapost::app {

// Why an account's value is refused, with SMPP's own limits named where they apply.
QString ProviderFaultText(data::ProviderFault fault);

// The provider's file at `path` could not be read (`result` says why).
QString ProviderFileFaultText(const std::string& path, const data::ProviderReadResult& result);

// The provider's file at `path` could not be written.
QString ProviderNotSavedText(const std::string& path);

// Before the account dialog's own choice of a provider: what that choice means.
QString ProviderQuestionText();

// After the creation mode's choice of a provider: where its account is filled in.
QString ProviderChosenText();

}  // namespace ondapost::app
