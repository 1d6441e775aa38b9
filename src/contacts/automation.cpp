/*
 * Variant's accessors widen either integer width to 32 bits and hand out the held object or null;
 * the system host is null here, so callers find no automation.
 */
#include "contacts/automation.h"

namespace ondapost::contacts {

bool Variant::ToInteger(std::int32_t* out) const {
    if (const auto* narrow = std::get_if<std::int16_t>(&value_)) {
        *out = *narrow;
        return true;
    }
    if (const auto* wide = std::get_if<std::int32_t>(&value_)) {
        *out = *wide;
        return true;
    }
    return false;
}

AutomationRef Variant::ObjectValue() const {
    const auto* object = std::get_if<AutomationRef>(&value_);
    return object != nullptr ? *object : nullptr;
}

AutomationHost* SystemAutomationHost() {
    return nullptr;
}

}  // namespace ondapost::contacts
