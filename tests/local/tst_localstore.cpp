// The workstation's local file: owner-only, its tables, and its rows.
#include "runtime/workstation.h"
#include "core/encrypt.h"
#include "local/localstore.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace rv;

// Sets up a workstation in a temporary folder, opens the local file that made, and checks its
// permissions and rows. The other tests call LocalStore::open on folders that setupWorkstation
// never touched: one empty, one holding a broken file. In both, open has to return false with a
// message that identifies the file. Each test has its own QTemporaryDir, so no test sees another's
// file.
class TstLocalStore : public QObject {
    Q_OBJECT
private slots:
    void workstationSetUp()
    {
        QTemporaryDir dir;
        WorkstationSetup w;
        w.workdir = dir.path();
        w.conn.kind = DbKind::PostgreSql;
        w.conn.server = QStringLiteral("db.works.local,5432");
        w.conn.database = QStringLiteral("works");
        w.conn.user = QStringLiteral("op_1"); // the scrambler refuses "_": kept plain
        w.conn.password = QStringLiteral("s3cret");
        QString err;
        QVERIFY2(setupWorkstation(w, &err), qPrintable(err));

        LocalStore local;
        QVERIFY(local.open(dir.path(), false, &err));
        // The file holding the scrambled password is readable by its owner only.
        const auto perms = QFileInfo(local.filePath()).permissions();
        // The mask keeps the group and other bits only, so the owner's own rights may be anything
        // without failing the comparison.
        QCOMPARE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                          | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QVariantMap row = local.sysconfRow();
        QCOMPARE(row.value(QStringLiteral("driver")).toString(), QStringLiteral("postgresql"));
        QCOMPARE(row.value(QStringLiteral("user")).toString(), QStringLiteral("op_1"));
        // The server was given as 19 characters and comes back as 100, so this field is stored
        // transformed, while user above is compared as plain text.
        QCOMPARE(row.value(QStringLiteral("server")).toString().size(), 100);
        // Passing false to encrypt turns the stored password back into the text given at set-up.
        QCOMPARE(encrypt(row.value(QStringLiteral("pw")).toString(), false), QStringLiteral("s3cret"));
        QVERIFY(!local.prtsetRow().isEmpty());
        QCOMPARE(local.prtsetRow().value(QStringLiteral("op11")).toInt(), 1);

        // A second set-up of the same folder is refused and changes nothing.
        QVERIFY(!setupWorkstation(w, &err));
        QCOMPARE(local.sysconfRow(), row);
        // Unknown fields are refused, not written.
        QVERIFY(!local.updateSysconf({{QStringLiteral("pw; DROP TABLE sysconf"), 1}}));
        QCOMPARE(local.sysconfRow(), row);
    }

    void missingFileIsNotMade()
    {
        QTemporaryDir dir;
        LocalStore local;
        QString err;
        QVERIFY(!local.open(dir.path(), false, &err));
        QVERIFY(err.contains(QLatin1String(LocalStore::kFileName)));
        QVERIFY(!QFileInfo::exists(dir.filePath(QLatin1String(LocalStore::kFileName))));
    }

    // A damaged local file is named, never left to fail a later statement.
    void damagedFileIsNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray(4096, 'x');
        // The explicit length 16 keeps the terminating zero byte of the SQLite signature; without
        // it QByteArray would stop at 15. A reader that checks the signature alone would accept
        // this file, as the damage starts after it.
        QTest::newRow("cut header") << QByteArray("SQLite format 3\0", 16) + QByteArray(90, '\xff');
    }
    void damagedFileIsNamed()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(LocalStore::kFileName));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the bytes to disk before LocalStore reads the same path.
        f.close();
        LocalStore local;
        QString err;
        QVERIFY(!local.open(dir.path(), false, &err));
        QVERIFY2(err.contains(QStringLiteral("已损坏")) && err.contains(path), qPrintable(err));
        // A failed open must not leave a half-open connection behind.
        QVERIFY(!local.isOpen());
    }
};

QTEST_GUILESS_MAIN(TstLocalStore)
#include "tst_localstore.moc"
