// Version of a runtime file: the first FILEVERSION under its root element.
#pragma once

namespace ondapost::data {

// 0 when the file cannot be loaded or holds no FILEVERSION.
int FileVersion(const char* path);

}  // namespace ondapost::data
