#include "core/openable.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTimer>

namespace rv {

namespace {

// Types that run something when opened, on Linux or on Windows.
bool isProgramType(const QFileInfo &file)
{
    static const QSet<QString> suffixes = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("msi"), QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("hta"), QStringLiteral("lnk"),
        QStringLiteral("url"), QStringLiteral("reg"), QStringLiteral("cpl"), QStringLiteral("jar"),
        QStringLiteral("sh"),  QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("run"),
        QStringLiteral("py"),  QStringLiteral("pl"),  QStringLiteral("rb"),  QStringLiteral("so")};
    if (suffixes.contains(file.suffix().toLower()))
        return true;
    static const QStringList types = {
        QStringLiteral("application/x-executable"),       QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),          QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),       QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),     QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),                  QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-executable-script")};
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent);
    for (const QString &t : types)
        if (mime.inherits(t))
            return true;
    return false;
}

// Documents and pictures: types whose programs show, not run, what they open.
bool isDocumentType(const QFileInfo &file)
{
    static const QSet<QString> suffixes = {
        QStringLiteral("pdf"),  QStringLiteral("txt"), QStringLiteral("doc"),  QStringLiteral("docx"),
        QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx"),
        QStringLiteral("odt"),  QStringLiteral("ods"), QStringLiteral("odp"),  QStringLiteral("rtf"),
        QStringLiteral("csv"),  QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("gif"),  QStringLiteral("bmp"), QStringLiteral("tif"),  QStringLiteral("tiff")};
    return suffixes.contains(file.suffix().toLower());
}

} // namespace

QUrl openableLink(const QString &pathOrUrl)
{
    const QUrl url = openableTarget(pathOrUrl);
    if (url.isEmpty() || !url.isLocalFile() || isDocumentType(QFileInfo(url.toLocalFile())))
        return url;
    return {};
}

QUrl openableTarget(const QString &pathOrUrl)
{
    const QString text = pathOrUrl.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    if (!url.isLocalFile())
        return {};
    const QFileInfo file(QFileInfo(url.toLocalFile()).canonicalFilePath());
    if (file.filePath().isEmpty() || !file.isFile())
        return {};
    const auto exec = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (file.permissions() & exec)
        return {};
    if (isProgramType(file))
        return {};
    return QUrl::fromLocalFile(file.filePath());
}

bool runOpener(const QString &opener, const QString &address, int graceMs)
{
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({address});
    process->setStandardOutputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(graceMs, &loop, &QEventLoop::quit);
    process->start();
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() == QProcess::NotRunning) {
        const bool ok = process->error() == QProcess::UnknownError && process->exitStatus() == QProcess::NormalExit
                        && process->exitCode() == 0;
        delete process;
        return ok;
    }
    // Still running: the opener waits for the program it started, which goes on alone.
    process->setParent(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace rv
