#include "transport/smpp/provider_session.h"

namespace ondapost::transport::smpp {

class SessionCore {
  public:
    explicit SessionCore(SessionSettings settings) : settings_(std::move(settings)) {}
    SessionSettings settings_;
    ReceiptHandler receipts_;
};

ProviderSession::ProviderSession(SessionSettings settings)
    : core_(std::make_unique<SessionCore>(std::move(settings))) {}
ProviderSession::~ProviderSession() {
    Close();
}

void ProviderSession::SetReceiptHandler(ReceiptHandler handler) {
    core_->receipts_ = std::move(handler);
}

SessionStatus ProviderSession::Open(const data::ProviderAccount&) {
    return {SessionError::kNotOpen, 0, "not built yet"};
}
bool ProviderSession::isOpen() const {
    return false;
}

SessionStatus ProviderSession::Submit(const std::vector<OutgoingMessage>& batch,
                                      const ResultHandler& onResult) {
    for (std::size_t i = 0; i < batch.size(); ++i) {
        RecipientResult result;
        result.index = i;
        onResult(result);
    }
    return {SessionError::kNotOpen, 0, "not built yet"};
}

SessionStatus ProviderSession::Listen(std::chrono::milliseconds) {
    return {SessionError::kNotOpen, 0, "not built yet"};
}

SessionStatus ProviderSession::Query(const std::string&, QueryResult*, std::uint32_t*) {
    return {SessionError::kNotOpen, 0, "not built yet"};
}

void ProviderSession::Close() {}
void ProviderSession::Cancel() {}

}  // namespace ondapost::transport::smpp
