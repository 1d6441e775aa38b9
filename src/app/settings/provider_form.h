// The SMPP provider account's part of the settings page, as its behaviour sees it: the widgets
// implement it, tests script it.
#pragma once

#include <QString>

namespace ondapost::app {

enum class ProviderField { Host, Port, SystemId, Password, SystemType, Sender, Window };

// The page's values, as typed.
struct ProviderValues {
    bool active = false;  // "Envoyer par un fournisseur SMPP": the provider account sends
    QString host;
    QString port;
    bool tls = false;
    QString systemId;
    QString password;
    QString systemType;
    QString sender;
    bool twoBinds = false;  // transmitter + receiver rather than one transceiver
    int window = 10;
    bool payload = false;  // long texts in message_payload rather than concatenated parts
    bool operator==(const ProviderValues&) const = default;
};

class ProviderForm {
  public:
    virtual ~ProviderForm() = default;
    virtual ProviderValues Provider() const = 0;
    // Shows the values; the provider's fields are shown only while `active` is.
    virtual void ShowProvider(const ProviderValues& values) = 0;
    virtual void FocusProvider(ProviderField field) = 0;
};

}  // namespace ondapost::app
