// A program with a data folder of its own in a temporary folder, a scripted person and an
// MS Outlook in memory, for the recipients' behaviour. Directory entries are added through the
// directory file; group files are written and read as bytes, from the file layout.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/support/scripted_person.h"
#include "contacts/memory_outlook.h"

namespace ondapost::app {

class RecipientsFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a live entry through the directory file; its number.
    std::int32_t AddEntry(const char* lastName, const char* firstName, const char* mobile,
                          std::int16_t sent = 0, std::int16_t accepted = 0);
    // Frees slot `number` of the directory.
    void FreeEntry(std::int32_t number);
    // The live entry at slot `number` (id 0 when the slot is free).
    data::DirectoryEntry Entry(std::int32_t number);

    // Writes a group file by hand: the 72-byte header of "ONDAPOSTGROUP" 1.0, then each
    // member as a little-endian int32.
    void WriteGroupFile(const std::string& name, const std::vector<std::int32_t>& members);
    // The members written in a group file, removed ones (-1) included; empty when none.
    std::vector<std::int32_t> GroupFileMembers(const std::string& name);
    std::filesystem::path GroupPath(const std::string& name) const;
    static std::string FileBytes(const std::filesystem::path& path);

    std::filesystem::path folder_;
    std::filesystem::path data_;  // the data folder
    ScriptedPerson person_;
    contacts::MemoryOutlook outlook_;
    std::unique_ptr<Program> program_;
};

}  // namespace ondapost::app
