// Our automation interface: objects whose properties and methods are reached by dispatch
// identifier, the way a Windows automation client drives an automation server. OutlookContacts
// speaks only this interface; a host creates the server's objects by program identifier.
//
// Texts are UTF-8 (the automation servers' own Unicode text). A failed call is reported by
// the call's result; an object may also throw, and its callers turn that into a failure too.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ondapost::contacts {

class AutomationObject;
using AutomationRef = std::shared_ptr<AutomationObject>;
using DispatchId = std::int32_t;

// One value passed to or returned by a call: nothing, a 16-bit or 32-bit integer, a text or
// an object.
class Variant {
  public:
    Variant() = default;
    static Variant Int16(std::int16_t value) { return Variant(Value(value)); }
    static Variant Int32(std::int32_t value) { return Variant(Value(value)); }
    static Variant Text(std::string_view utf8) { return Variant(Value(std::string(utf8))); }
    static Variant Object(AutomationRef object) { return Variant(Value(std::move(object))); }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    // The integer held (either width); false for any other kind.
    bool ToInteger(std::int32_t* out) const;
    // The text held; null for any other kind.
    const std::string* TextValue() const { return std::get_if<std::string>(&value_); }
    // The object held; null for any other kind or a null object.
    AutomationRef ObjectValue() const;

  private:
    using Value =
        std::variant<std::monostate, std::int16_t, std::int32_t, std::string, AutomationRef>;
    explicit Variant(Value value) : value_(std::move(value)) {}
    Value value_;
};

enum class DispatchKind { Method, PropertyGet, PropertyPut };

class AutomationObject {
  public:
    virtual ~AutomationObject() = default;
    // Calls member `id` of the object. A property put takes its value as the only argument.
    // False reports an automation exception: the member is unknown, an argument is wrong or
    // the server failed. `result` (may be null) receives what a method or a get returns.
    virtual bool Invoke(DispatchId id, DispatchKind kind, std::span<const Variant> arguments,
                        Variant* result) = 0;
};

// Where automation objects come from.
class AutomationHost {
  public:
    virtual ~AutomationHost() = default;
    // Whether the server of `programId` is registered on this machine (nothing is started).
    virtual bool IsRegistered(std::string_view programId) = 0;
    // Starts or reaches the server and returns its object; null when that fails.
    virtual AutomationRef CreateObject(std::string_view programId) = 0;
};

// The automation of this system; null where none exists (on Linux: nothing answers for the
// Windows servers, so their users report themselves unavailable).
AutomationHost* SystemAutomationHost();

}  // namespace ondapost::contacts
