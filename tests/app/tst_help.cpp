// The desktop's opener decides whether a document opened: F1 with no program
// for the help document says so.
#include "app/qtui.h"
#include "core/paths.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/startupseams.h"
#include "shell/menubar.h"
#include "support/nextbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace rv;
using namespace rv::test;

namespace {

// An xdg-open of the test's making first on the PATH while it lives.
class FakeOpener {
public:
    explicit FakeOpener(const QByteArray &body)
        : m_path(qgetenv("PATH"))
    {
        QFile f(m_bin.filePath(QStringLiteral("xdg-open")));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

// The help document in a folder of its own, the program's folders while it lives.
class HelpFolder {
public:
    HelpFolder()
        : m_roots(paths::searchRoots())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("help"));
        QFile f(file());
        f.open(QIODevice::WriteOnly);
        f.write("<p>帮助</p>");
        paths::setSearchRoots({m_dir.path()});
    }
    ~HelpFolder() { paths::setSearchRoots(m_roots); }
    QString file() const { return QDir(m_dir.path()).filePath(QStringLiteral("help/ravelyn-help.html")); }

private:
    QTemporaryDir m_dir;
    QStringList m_roots;
};

} // namespace

class TstHelp : public QObject {
    Q_OBJECT
private slots:
    void openerDecides_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ends well") << QByteArray("exit 0") << true;
        QTest::newRow("no program for the type") << QByteArray("exit 3") << false;
        QTest::newRow("the program fails") << QByteArray("exit 4") << false;
        QTest::newRow("runs the program") << QByteArray("sleep 2") << true;
    }
    void openerDecides()
    {
        QFETCH(QByteArray, opener);
        QFETCH(bool, opens);
        FakeOpener fake(opener);
        HelpFolder help;
        QtUi qt;
        QCOMPARE(qt.openWithAssociated(help.file()), opens);
    }

    // F1 where no program opens the help document: the operator is told.
    void f1WithoutAProgram()
    {
        FakeOpener fake("exit 3");
        HelpFolder help;
        QtUi qt;
        setUi(&qt);
        MainFrame frame;
        setMainFrame(&frame);
        shell::installMenu();
        startupSeams().installMenu(frame);
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QString told;
        NextMessageBox next([&](QMessageBox *box) { told = box->text(); }, QMessageBox::Ok);
        QTest::keyClick(&frame, Qt::Key_F1);
        startupSeams() = StartupSeams();
        setMainFrame(nullptr);
        setUi(nullptr);
        QCOMPARE(told, QStringLiteral("没有可以打开帮助文件的程序！\n\n") + QDir::toNativeSeparators(help.file()));
    }
};

QTEST_MAIN(TstHelp)
#include "tst_help.moc"
