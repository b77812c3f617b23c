#pragma once
// Every message, question, status text, file dialog, printer choice and
// "open with the associated program" goes through this seam. The program
// installs one that shows Qt dialogs; tests install one that records what was
// asked and answers from a script.
#include <QString>
#include <QStringList>

namespace rv {

enum class MsgIcon { None, Warning, Stop, Information, Question };

enum class Answer { Yes, No, Cancel };

// Where a transient status text stands.
enum class StatusPlace {
    Centre,   // the base window's progress texts, padded with ten blanks
    TopRight, // start-up's texts, unpadded
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Modal message box with an OK button.
    virtual void message(const QString &text, const QString &title = QStringLiteral("提示"),
                         MsgIcon icon = MsgIcon::Warning) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &title = QStringLiteral("请确认"),
                          bool defaultYes = false) = 0;
    // Yes/No/Cancel question, Yes the default. Without an override it offers
    // Yes and No only.
    virtual Answer questionWithCancel(const QString &text, const QString &title = QStringLiteral("请确认"))
    {
        return question(text, title, true) ? Answer::Yes : Answer::No;
    }
    // Transient status text; an empty text clears it.
    virtual void statusText(const QString &text, StatusPlace place = StatusPlace::Centre) = 0;
    // Save-file dialog; empty when cancelled.
    virtual QString saveFileName(const QString &title, const QString &proposedName,
                                 const QString &extension) = 0;
    // Opens a document or an http(s) address with the program the system associates with it.
    virtual bool openWithAssociated(const QString &pathOrUrl) = 0;
    // Printer choice dialog over the given names; empty when cancelled.
    virtual QString choosePrinter(const QStringList &printers, const QString &current) = 0;
};

// A working step's progress text in the middle of the main window (the
// base window's waitwindow), padded with ten blanks on each side; an empty
// text clears it.
void progressText(const QString &text);

// The program-wide instance; never null once the program or a test has set one.
UiServices &ui();
void setUi(UiServices *services);

} // namespace rv
