/*
 * Splits a command's words into option values, keyed by name without "--", and the remaining
 * words, checking each option against the specs the command passes.
 */
#include "cli/arguments.h"

#include <QCoreApplication>

namespace ondapost::cli {
namespace {

constexpr char kContext[] = "CliArguments";

const OptionSpec* FindSpec(const std::vector<OptionSpec>& options, const QString& name) {
    for (const OptionSpec& spec : options) {
        if (name == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

}  // namespace

// Each call clears earlier results first; on failure the members keep what was parsed before the
// faulty word.
bool Arguments::Parse(const QStringList& words, const std::vector<OptionSpec>& options,
                      QString* error) {
    values_.clear();
    words_.clear();
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // A word not starting with "--", such as "-" or "file.vcf", is kept as a plain word, and
        // so is every word after "--".
        if (optionsEnded || !word.startsWith(QLatin1String("--"))) {
            words_.append(word);
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The name runs from after "--" to the first '=': "--format=csv" gives name "format" and
        // value "csv"; without '=' the whole rest is the name.
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        const OptionSpec* spec = FindSpec(options, name);
        if (spec == nullptr) {
            *error = QCoreApplication::translate(kContext, "Option inconnue : %1").arg(word);
            return false;
        }
        // An option given twice is refused even when both values are equal.
        if (values_.count(name) != 0) {
            *error =
                QCoreApplication::translate(kContext, "Option donnée deux fois : --%1").arg(name);
            return false;
        }
        QString value;
        if (spec->takesValue) {
            if (equals >= 0) {
                value = word.mid(equals + 1);
            } else if (i + 1 < words.size()) {
                value = words[++i];
            } else {
                *error =
                    QCoreApplication::translate(kContext, "Valeur manquante après --%1").arg(name);
                return false;
            }
        } else if (equals >= 0) {
            *error = QCoreApplication::translate(kContext, "L'option --%1 ne prend pas de valeur")
                         .arg(name);
            return false;
        }
        // Options without a value are stored with an empty string, so only Has tells that they
        // were given.
        values_[name] = value;
    }
    return true;
}

QString Arguments::Value(const char* name) const {
    const auto found = values_.find(QString::fromLatin1(name));
    return found != values_.end() ? found->second : QString();
}

}  // namespace ondapost::cli
