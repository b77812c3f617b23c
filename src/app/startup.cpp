/*
 * Takes the program from an empty process to a logged-in main window ready for the event loop.
 * run() calls the steps in order and stops at the first that fails, handing its outcome to the
 * caller. The steps pass data on through the session m_s: the local settings and the company's
 * settings row are stored there first, and the address step then reads its parameters from that
 * row. Menu, login, bars and panel come from the hooks in startupSeams().
 */
#include "app/startup.h"
#include "runtime/addresses.h"
#include "runtime/connection.h"
#include "runtime/eventlog.h"
#include "app/connectionwindow.h"
#include "core/dates.h"
#include "core/paths.h"
#include "core/uiservices.h"
#include "db/company.h"
#include "db/session.h"
#include "db/settingsrow.h"
#include "fenkclass/centre.h"
#include "fenkclass/doform.h"
#include "fenkclass/mainframe.h"
#include "local/localstore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>
#include <QVBoxLayout>

namespace rv {

Startup::Startup(Session &s, LocalStore &local)
    : m_s(s)
    , m_local(local)
{
    // Default hooks, which a test can replace before run(). Without a screen the size is QSize(),
    // whose sides are -1, so the size check refuses it.
    screenSize = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    // The frame is fetched when the dialog opens; at construction m_frame is still null.
    openConnectDialog = [this] {
        ConnectionWindow dlg(m_s, m_local, [] { myquit(); }, m_frame.get());
        dlg.exec();
    };
}

Startup::~Startup()
{
    // The global pointer is cleared only if it still names this frame, so a frame set by someone
    // else stays. It has to happen here, because m_frame is destroyed right after this body.
    if (mainFrame() == m_frame.get())
        setMainFrame(nullptr);
}

void Startup::showSplash()
{
    auto *w = new QWidget(m_frame.get(), Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // closeSplash looks the window up by this same text; the two must stay equal.
    w->setObjectName(QStringLiteral("welcome"));
    // Closing deletes the window, so no pointer to it is kept.
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto *pic = new QLabel(w);
    const QPixmap pm(paths::find(QStringLiteral("bmp/welcome.jpg")));
    if (!pm.isNull())
        pic->setPixmap(pm);
    else
        pic->setText(QStringLiteral("Ravelyn"));
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pic);
    w->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        centreOn(w, screen->geometry());
    trackWindow(w);
    w->show();
    // The event loop is not running yet, so the splash gets painted only by this call. User input
    // is held back, so no click is acted on halfway through start-up.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Startup::closeSplash()
{
    if (QWidget *w = findWindow(QStringLiteral("welcome")))
        w->close();
}

void Startup::dressMainWindow()
{
    // This comes first because later steps use m_frame without a null check, and the splash and
    // the connection dialog take it as parent.
    m_frame = std::make_unique<MainFrame>();
    setMainFrame(m_frame.get());
    m_frame->setProgramTitle(QStringLiteral("Ravelyn"));
    m_frame->setWindowIcon(programIcon());
    m_frame->setMinimumSize(750, 550);
}

bool Startup::screenLargeEnough()
{
    const QSize screen = screenSize();
    // Either side being short is enough to refuse: 1024 by 768 passes, 1280 by 720 fails on its
    // height.
    if (screen.width() < 1024 || screen.height() < 768) {
        ui().message(QStringLiteral("本系统必须在1024*768以上屏幕分辨才可正常运行"), QStringLiteral("提示"),
                     MsgIcon::None);
        return false;
    }
    return true;
}

void Startup::showMainWindow()
{
    // Without a window manager "maximised" has no effect: fill the screen first.
    if (const QScreen *sc = QGuiApplication::primaryScreen())
        m_frame->setGeometry(sc->availableGeometry());
    m_frame->showMaximized();
}

bool Startup::datePickerReady()
{
    if (regocx() != 1)
        return true;
    ui().message(QStringLiteral("1控件未能成功注册!\n\n您的windows用户可能没有权限,如果你使用win7以上系统,"
                                "可以尝试以下方法:\n   关此系统后,对着本系统的图标单击右键,选-以管理员身份运行。"
                                "\n\n或者联系电脑管理员！"),
                 QStringLiteral("控件注册失败"), MsgIcon::Warning);
    myquit();
    return false;
}

// The failure paths call this before their message, since the splash stays on top of other windows
// and could cover it.
void Startup::clearStatusAndSplash()
{
    ui().statusText(QString(), StatusPlace::TopRight);
    closeSplash();
}

Startup::Outcome Startup::connectToCompany()
{
    ui().statusText(QStringLiteral("Connecting to database,Please wait...."), StatusPlace::TopRight);
    QString err;
    // An empty row stands for two cases: a read error, which leaves its text in err, and a table
    // without a record, for which the message has its own words.
    if (m_local.sysconfRow(&err).isEmpty()) {
        clearStatusAndSplash();
        ui().message(QStringLiteral("本地连接设置不能读取 (%1)。\n%2\n请先建立工作站设置: ravelyn --init-workstation")
                         .arg(m_local.filePath(), err.isEmpty() ? QStringLiteral("表 sysconf 中没有记录") : err),
                     QStringLiteral("警告"), MsgIcon::Stop);
        return Outcome::Failed;
    }
    // Tried off this thread first: the status text shows while a server keeps the program waiting.
    if (!storedConnectionOpens(m_local, true) || connect_1(m_s, m_local) <= 0) {
        // connect_1 runs only after the trial opening has succeeded; a result of 0 or less from it
        // also ends here.
        clearStatusAndSplash();
        ui().message(QStringLiteral("连接不到数据库!\n请检查网络情况或与管理员联系!"), QStringLiteral("警告"),
                     MsgIcon::Stop);
        openConnectDialog();
        // The outcome is the same whatever the user did in the dialog: this start does not try to
        // connect again.
        return Outcome::NoConnection;
    }
    return Outcome::Running;
}

bool Startup::readSettingsRows()
{
    ui().statusText(QStringLiteral("数据库连接成功,准备数据..."), StatusPlace::TopRight);
    m_s.sys_option = m_local.sysconfRow();
    m_s.local = &m_local;
    QString err;
    if (!readDnbhb(m_s, &err)) {
        clearStatusAndSplash();
        // connectToCompany has already opened the company, so this exit has to close it.
        closeCompany(m_s);
        ui().message(QStringLiteral("读取系统设置失败!\n公司数据库中的系统设置表 dnbhb 必须有一条记录。\n%1").arg(err),
                     QStringLiteral("警告"), MsgIcon::Stop);
        return false;
    }
    return true;
}

void Startup::readAddressesAndToday()
{
    // The public address is asked for first and waited for last.
    ui().statusText(QStringLiteral("正在获取系统初始数据..."), StatusPlace::TopRight);
    PublicAddress nip;
    nip.start(m_s.dnbhb.value(QStringLiteral("a7")).toString(), m_s.dnbhb.value(QStringLiteral("a8")).toString(),
              m_s.dnbhb.value(QStringLiteral("a9")).toString());
    // These local lookups run between start() and wait(), so the time they take counts toward the
    // wait for the public address.
    m_s.netId = networkIdentification();
    m_s.p_lip = getip().toUpper();
    // Needs p_lip, so it has to follow the line that sets it.
    m_s.p_mac = getmac(m_s.p_lip);
    m_s.p_nip.clear();
    m_s.p_nip = textOrEmpty(nip.wait());
    // The working date comes from the company's settings row, not from this computer's clock. The
    // time of day is dropped: 2026-12-26 08:30:00 becomes 2026-12-26.
    m_s.p_today = readDateTime(m_s.dnbhb.value(QStringLiteral("p_today"))).date();
}

void Startup::installMenu()
{
    ui().statusText(QStringLiteral("运行菜单..."), StatusPlace::TopRight);
    // An unset hook is skipped, so start-up also runs without a menu.
    if (startupSeams().installMenu)
        startupSeams().installMenu(*m_frame);
    closeSplash();
}

bool Startup::logIn()
{
    if (!startupSeams().login)
        return true;
    // The result is read from the session afterwards, not from this call.
    startupSeams().login();
    // Only an accepted login with an operator row goes on to the panel.
    return m_s.loggedIn();
}

void Startup::openBarsAndPanel()
{
    // Status bar, task bar and panel open in this order, and an unset hook leaves out just its own
    // part.
    const StartupSeams &seams = startupSeams();
    if (seams.openStatusBar)
        seams.openStatusBar(*m_frame);
    if (seams.openTaskBar)
        seams.openTaskBar(*m_frame);
    if (seams.openPanel)
        seams.openPanel(*m_frame);
}

void Startup::armOrderlyQuit()
{
    // Closing the main window or the end of the desktop session quits in order.
    m_frame->armQuit([] { myquit(); });
    installOrderlyEnd();
    // The cast gives null when the application object is not a GUI one; there is then no desktop
    // session signal to connect to.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { myquit(); });
    }
}

Startup::Outcome Startup::run()
{
    dressMainWindow();
    // Before anything is open.
    if (!screenLargeEnough())
        return Outcome::ScreenTooSmall;
    showMainWindow();
    if (!datePickerReady())
        return Outcome::Failed;

    showSplash();
    // Running here means "go on"; any other outcome is returned to the caller unchanged.
    if (const Outcome connected = connectToCompany(); connected != Outcome::Running)
        return connected;
    if (!readSettingsRows())
        return Outcome::Failed;
    readAddressesAndToday();
    installMenu();

    if (!logIn())
        return Outcome::Failed;
    openBarsAndPanel();
    // Armed last, so until the login is accepted and the bars are open, closing the window does
    // not go through this quit handler.
    armOrderlyQuit();
    return Outcome::Running;
}

} // namespace rv
