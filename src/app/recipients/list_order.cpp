#include "app/recipients/list_order.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text_1252.h"

namespace ondapost::app {
namespace {

constexpr std::size_t kPrefixUnits = 8;

// The key of one character, held in place.
struct CharacterKey {
    std::uint8_t length = 0;
    std::array<char16_t, 6> units{};
};

CharacterKey KeyOfCharacter(char16_t character) {
    const QString key = ListSortKey(QString(QChar(character)));
    CharacterKey held;
    held.length = static_cast<std::uint8_t>(std::min<qsizetype>(key.size(), held.units.size()));
    std::copy_n(reinterpret_cast<const char16_t*>(key.utf16()), held.length, held.units.begin());
    return held;
}

// The keys of the characters below U+0100 and of the other characters of Windows-1252, worked
// out once: a name made of them (every name of the directory) gets its key by table. The key of
// a text is the keys of its characters joined, as each of these characters decomposes to a
// base character first, whose marks the key leaves out.
struct CharacterKeys {
    CharacterKeys() {
        for (std::size_t byte = 0; byte < 256; ++byte) {
            latin1Keys[byte] = KeyOfCharacter(static_cast<char16_t>(byte));
            windowsKeys[byte] =
                KeyOfCharacter(platform::Windows1252Character(static_cast<unsigned char>(byte)));
        }
    }
    // The key of `character`; null when the tables have none.
    const CharacterKey* KeyOf(char16_t character) const {
        if (character < 0x100) {
            return &latin1Keys[character];
        }
        for (std::size_t byte = 0x80; byte < 0xA0; ++byte) {
            if (platform::Windows1252Character(static_cast<unsigned char>(byte)) == character) {
                return &windowsKeys[byte];
            }
        }
        return nullptr;
    }
    std::array<CharacterKey, 256> latin1Keys;
    std::array<CharacterKey, 256> windowsKeys;  // by Windows-1252 byte
};

const CharacterKeys& Keys() {
    static const CharacterKeys keys;
    return keys;
}

// The first units of a key in one number that orders keys as their units do, up to the first
// unit beyond 0xFE, which ends it: two keys alike that far are compared whole.
std::uint64_t PrefixOf(std::u16string_view key) {
    std::uint64_t prefix = 0;
    std::size_t i = 0;
    for (; i < kPrefixUnits && i < key.size(); ++i) {
        const char16_t unit = key[i];
        prefix = (prefix << 8) | std::min<std::uint64_t>(unit, 0xFF);
        if (unit >= 0xFF) {
            ++i;
            break;
        }
    }
    // An empty key is all zeros (a shift by the whole width would be undefined).
    return i == 0 ? 0 : prefix << (8 * (kPrefixUnits - i));
}

}  // namespace

QString ListSortKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark()) {
            key.append(c);
        }
    }
    return key.toCaseFolded();
}

void ListOrder::Reserve(std::size_t names) {
    keys_.reserve(names);
    spans_.reserve(names);
    MakeRoom(names * 16);
}

void ListOrder::Start() {
    if (!open_) {
        keys_.push_back({0, static_cast<std::uint32_t>(keys_.size())});
        spans_.push_back({static_cast<std::uint32_t>(used_), 0});
        open_ = true;
    }
}

void ListOrder::EndName() {
    Start();
    Span& span = spans_.back();
    span.length = static_cast<std::uint32_t>(used_ - span.offset);
    keys_.back().prefix = PrefixOf(std::u16string_view(units_.get() + span.offset, span.length));
    open_ = false;
}

void ListOrder::MakeRoom(std::size_t count) {
    if (capacity_ - used_ < count) {
        // Grown without being cleared: only the `used_` units are ever read.
        const std::size_t capacity = std::max(capacity_ * 2, used_ + count);
        std::unique_ptr<char16_t[]> grown(new char16_t[capacity]);
        if (used_ > 0) {
            std::copy_n(units_.get(), used_, grown.get());
        }
        units_ = std::move(grown);
        capacity_ = capacity;
    }
}

void ListOrder::AppendUnits(const char16_t* units, std::size_t count) {
    MakeRoom(count);
    std::copy_n(units, count, units_.get() + used_);
    used_ += count;
}

void ListOrder::AppendKeyOf(char16_t character) {
    const CharacterKey* key = Keys().KeyOf(character);
    if (key != nullptr) {
        AppendUnits(key->units.data(), key->length);
    }
}

void ListOrder::Add(const QString& text) {
    bool tabled = true;
    for (const QChar c : text) {
        if (Keys().KeyOf(c.unicode()) == nullptr) {
            tabled = false;
            break;
        }
    }
    Start();
    if (tabled) {
        for (const QChar c : text) {
            AppendKeyOf(c.unicode());
        }
    } else {
        const QString key = ListSortKey(text);
        AppendUnits(reinterpret_cast<const char16_t*>(key.utf16()),
                    static_cast<std::size_t>(key.size()));
    }
    EndName();
}

void ListOrder::Add(std::string_view windows1252) {
    AddPart(windows1252);
    EndName();
}

void ListOrder::AddPart(std::string_view windows1252) {
    Start();
    const CharacterKeys& keys = Keys();
    MakeRoom(windows1252.size() * CharacterKey{}.units.size());
    char16_t* out = units_.get() + used_;
    for (const char byte : windows1252) {
        // Every key copied at its full width (a copy of fixed size, without a call), the
        // room made above; only its length counts.
        const CharacterKey& key = keys.windowsKeys[static_cast<unsigned char>(byte)];
        std::memcpy(out, key.units.data(), sizeof key.units);
        out += key.length;
    }
    used_ = static_cast<std::size_t>(out - units_.get());
}

void ListOrder::AddPart(char16_t character) {
    Start();
    AppendKeyOf(character);
}

std::vector<std::uint32_t> ListOrder::Sorted() {
    const std::u16string_view units(units_.get(), used_);
    const auto whole = [this, units](std::uint32_t position) {
        const Span& span = spans_[position];
        return units.substr(span.offset, span.length);
    };
    std::stable_sort(keys_.begin(), keys_.end(), [&whole](const Key& x, const Key& y) {
        if (x.prefix != y.prefix) {
            return x.prefix < y.prefix;
        }
        return whole(x.position) < whole(y.position);
    });
    std::vector<std::uint32_t> positions;
    positions.reserve(keys_.size());
    for (const Key& key : keys_) {
        positions.push_back(key.position);
    }
    return positions;
}

}  // namespace ondapost::app
