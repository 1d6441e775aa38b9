/*
 * Writes an export to a ".part" file beside the target and renames it over the target only once
 * every byte has been written and flushed.
 */
#include "app/export_file.h"

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ondapost::app {

bool WriteExportFile(const std::string& path, std::string_view bytes, QString* error) {
    const std::string partial = path + ".part";
    // Every failure removes the partial file, ignoring any error in doing so, and fills `error`,
    // which must not be null.
    const auto fail = [&]() {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        *error = QCoreApplication::translate("ContactFiles", "Impossible d'écrire le fichier %1.")
                     .arg(QString::fromStdString(path));
        return false;
    };
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            return fail();
    }
    std::error_code renamed;
    // When the rename fails, the target keeps what it held before.
    std::filesystem::rename(partial, path, renamed);
    if (renamed)
        return fail();
    return true;
}

}  // namespace ondapost::app
