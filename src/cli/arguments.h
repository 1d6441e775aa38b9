// The words of one command after its name: options ("--name", "--name value",
// "--name=value") and the other words in their order. "--" ends the options; "-" is a word.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace ondapost::cli {

struct OptionSpec {
    const char* name;  // without "--"
    bool takesValue;
};

class Arguments {
  public:
    // Parses `words` against `options`; false with `error` set for an unknown option, a
    // missing value or an option given twice.
    bool Parse(const QStringList& words, const std::vector<OptionSpec>& options, QString* error);

    bool Has(const char* name) const { return values_.count(QString::fromLatin1(name)) != 0; }
    QString Value(const char* name) const;
    const QStringList& Words() const { return words_; }

  private:
    std::map<QString, QString> values_;
    QStringList words_;
};

}  // namespace ondapost::cli
