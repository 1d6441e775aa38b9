// The order of the recipient lists: by name, without regard to case or accents ("\u00c9mile"
// sorts as "emile"), the same whatever the system's locale; names alike keep their order.
// Each name's key is worked out once, from the stored Windows-1252 bytes where the name comes
// from the directory, and the positions are sorted by their keys.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondapost::app {

// The key of one name: its letters decomposed, their marks left out, case-folded.
QString ListSortKey(const QString& text);

class ListOrder {
  public:
    void Reserve(std::size_t names);
    // Adds the next name.
    void Add(const QString& text);
    void Add(std::string_view windows1252);
    // Adds the next name in parts, as if joined: the parts in turn, then EndName.
    void AddPart(std::string_view windows1252);
    void AddPart(char16_t character);
    void EndName();
    // The positions of the names added, in the lists' order (the names are spent).
    std::vector<std::uint32_t> Sorted();

  private:
    struct Key {
        std::uint64_t prefix;  // the first units, to tell most names apart at once
        std::uint32_t position;
    };
    struct Span {
        std::uint32_t offset;  // where the whole key starts in `units_`
        std::uint32_t length;
    };
    void Start();
    void AppendKeyOf(char16_t character);
    void AppendUnits(const char16_t* units, std::size_t count);
    // Room for `count` more units past `used_`.
    void MakeRoom(std::size_t count);

    // The keys' units, end to end; `units_` is grown ahead (`capacity_` units) and `used_` of
    // it are written.
    std::unique_ptr<char16_t[]> units_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::vector<Key> keys_;
    std::vector<Span> spans_;  // by position
    bool open_ = false;
};

}  // namespace ondapost::app
