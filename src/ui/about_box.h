// The about box: program title, version and build date.
#pragma once

#include <QDialog>

namespace ondapost::ui {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 30;
inline constexpr char kBuildDate[] = "Sep 13 2004";

// "Ondapost-PC Version 1.30\n(Sep 13 2004)" in the current language.
QString AboutText();

class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent);
};

}  // namespace ondapost::ui
