// The program with its catalogue on a database server: whole-program runs against the
// throwaway cluster, and the copies between a folder's files and the server.
#include <QProcess>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "runtime/data/pg/PgConnection.h"
#include "tests/app/shell/startup/AppProcess.h"
#include "tests/runtime/pg/PgEnvironment.h"
#include "tests/support/BuiltPaths.h"
#include "tests/support/PdfText.h"
#include "tests/support/TempDir.h"

namespace cdz::test {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

// cdzapp with `args`, its output and error output together.
Outcome cdzapp(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cdz::test::appPath(), args);
    Outcome r;
    if (!p.waitForFinished(120000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAll().toStdString();
    return r;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ServerRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& env = PgEnvironment::get();
        if (!env.skipReason().empty()) GTEST_SKIP() << env.skipReason();
        ASSERT_TRUE(env.failure().empty()) << env.failure();
        url = QString::fromStdString(env.cluster().conninfo());
        ASSERT_EQ(conn.open(env.cluster().conninfo()), 0) << conn.error().driverText;
    }

    // The records the server holds in a catalogue's file (its schema's layout table).
    int64_t records(const std::string& schema, const std::string& table) {
        pg::PgResult r;
        if (conn.query("SELECT records FROM \"" + schema + "\".cdz_layout WHERE tbl = $1", {table},
                       &r) ||
            r.rows() != 1) {
            return -1;
        }
        return std::stoll(std::string(r.text(0, 0)));
    }

    // One row of a query's text values joined by '|'; "" when it fails.
    std::string row(const std::string& sql) {
        pg::PgResult r;
        if (conn.query(sql, {}, &r) || r.rows() != 1) return "";
        std::string out;
        for (int c = 0; c < r.columns(); ++c) out += (c ? "|" : "") + std::string(r.text(0, c));
        return out;
    }

    TempDir dir;
    QString url;
    pg::PgConnection conn;
};

TEST_F(ServerRun, TheProgramStartsOnTheServerAndKeepsNoDataFileInTheFolder) {
    AppProcess app(dir.path(), AppProcess::Answers{});
    app.setArguments({"--server", url, "--catalogue", "home"});
    ASSERT_TRUE(app.start());
    EXPECT_EQ(app.finish(), 0);
    // The frame's files were made on the server, the media formats seeded there.
    EXPECT_EQ(records("home_cdzdata", "Cadenzio"), 0);
    EXPECT_EQ(records("home_cdzalbum", "Album"), 0);
    EXPECT_GT(records("home_cdzmedia", "Media"), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().extension(), ".tps") << entry.path();
    }
}

TEST_F(ServerRun, ACatalogueGoesToTheServerAndBackWhole) {
    const auto files = dir.path() / "files", back = dir.path() / "back";
    std::filesystem::create_directories(files);
    std::filesystem::create_directories(back);
    std::ofstream(files / "in.csv")
        << "MUS:Artist,MUS:Title,MUS:Album\n"
           "Nadia Korr,Harbour,A\nIvo Lind,Quay,B\n\xC3\x85sa,Stra\xC3\x9F"
           "e,C\n";
    const QString a = QString::fromStdString(files.string());
    const QString b = QString::fromStdString(back.string());
    ASSERT_EQ(cdzapp({"--import", a + "/in.csv", "--data-dir", a}).status, 0);
    const Outcome to = cdzapp({"--copy-to-server", url, "--catalogue", "trip", "--data-dir", a});
    ASSERT_EQ(to.status, 0) << to.out;
    EXPECT_NE(to.out.find("Cadenzio: 3 records"), std::string::npos) << to.out;
    EXPECT_EQ(records("trip_cdzdata", "Cadenzio"), 3);

    // A second copy would add to what is there: refused, and nothing changes.
    const Outcome again = cdzapp({"--copy-to-server", url, "--catalogue", "trip", "--data-dir", a});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("records already"), std::string::npos) << again.out;
    EXPECT_EQ(records("trip_cdzdata", "Cadenzio"), 3);

    const Outcome from =
        cdzapp({"--copy-from-server", url, "--catalogue", "trip", "--data-dir", b});
    ASSERT_EQ(from.status, 0) << from.out;
    ASSERT_EQ(cdzapp({"--export", a + "/files.csv", "--data-dir", a}).status, 0);
    ASSERT_EQ(cdzapp({"--export", b + "/back.csv", "--data-dir", b}).status, 0);
    ASSERT_EQ(cdzapp({"--export", a + "/server.csv", "--data-dir", a, "--server", url,
                      "--catalogue", "trip"})
                  .status,
              0);
    const std::string original = contents(files / "files.csv");
    EXPECT_NE(original.find("Stra\xC3\x9F"
                            "e"),
              std::string::npos);
    EXPECT_EQ(contents(back / "back.csv"), original);
    EXPECT_EQ(contents(files / "server.csv"), original);
}

// A report printed without a window from the catalogue on the server: its order, a locator over
// the folded key and a filter as on the files.
TEST_F(ServerRun, AReportPrintsFromTheServer) {
    if (QStandardPaths::findExecutable("gs").isEmpty()) GTEST_SKIP() << "Ghostscript is needed";
    const QString folder = QString::fromStdString(dir.path().string());
    const QStringList onServer{"--data-dir", folder, "--server", url, "--catalogue", "print"};
    std::ofstream(dir.path() / "in.csv") << "MUS:Artist,MUS:Title\nbell,Ring Out\nAbel,Cain\n"
                                            "\xC3\x89mile,Dove\n";
    ASSERT_EQ(cdzapp(QStringList{"--import", folder + "/in.csv"} + onServer).status, 0);
    const struct {
        QStringList args;
        QStringList inOrder;  // the titles printed, in this order
        QStringList left;     // titles not printed
    } cases[] = {
        {{}, {"Cain", "Ring Out", "Dove"}, {}},
        {{"--selected", "BE"}, {"Ring Out"}, {"Cain", "Dove"}},
        {{"--filter", "UPPER(MUS:Artist) = 'ABEL'"}, {"Cain"}, {"Ring Out", "Dove"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString pdf = folder + QString("/r%1.pdf").arg(++n);
        const Outcome o = cdzapp(QStringList{"--print", "PRINTMUS:SONGSBYARTIST", "--pdf", pdf} +
                                 onServer + c.args);
        ASSERT_EQ(o.status, 0) << o.out;
        const QString text = pdfText(pdf);
        qsizetype at = 0;
        for (const QString& t : c.inOrder) {
            const qsizetype found = text.indexOf(t, at);
            EXPECT_GE(found, at) << t.toStdString() << " in " << text.toStdString();
            at = std::max(at, found);
        }
        for (const QString& t : c.left) EXPECT_FALSE(text.contains(t)) << t.toStdString();
    }
}

TEST_F(ServerRun, ASettingsFileThatHoldsThePasswordIsRefused) {
    std::ofstream(dir.path() / "CDZSETS.INI")
        << "[Settings]\nServer=postgresql://cdz:secret@localhost/music\n";
    const Outcome r = cdzapp({"--export", QString::fromStdString((dir.path() / "x.csv").string()),
                              "--data-dir", QString::fromStdString(dir.path().string())});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("holds a password"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("secret"), std::string::npos) << r.out;
}

// A name the server's names cannot keep apart is refused before the server is touched, and a
// command on a catalogue that is not there says so rather than make an empty one.
TEST_F(ServerRun, CatalogueNamesAreCheckedAndAMissingOneIsToldNotMade) {
    const QString csv = QString::fromStdString((dir.path() / "x.csv").string());
    const QString folder = QString::fromStdString(dir.path().string());
    for (const char* name :
         {"a'b", "a\"b", "a b", "a-b", "caf\u00e9", "n1234567890123456789012345678901234567890"}) {
        SCOPED_TRACE(name);
        const Outcome r = cdzapp({"--export", csv, "--data-dir", folder, "--server", url,
                                  "--catalogue", QString::fromUtf8(name)});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("cannot be used: a name is of letters, digits and underscores"),
                  std::string::npos)
            << r.out;
    }
    const Outcome typo =
        cdzapp({"--export", csv, "--data-dir", folder, "--server", url, "--catalogue", "typo"});
    EXPECT_EQ(typo.status, 2);
    EXPECT_NE(typo.out.find("there is no catalogue"), std::string::npos) << typo.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.csv"));
    pg::PgResult r;
    ASSERT_EQ(conn.query("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'typo%'", {}, &r),
              0);
    EXPECT_EQ(std::string(r.text(0, 0)), "0");
}

// An import's batch goes in together on the server: a line the server refuses in the middle of
// it leaves none of the batch, says why, and the songs added after are numbered on from the
// highest kept.
TEST_F(ServerRun, AnImportBatchTheServerRefusesLeavesNothingAndNumbersGoOn) {
    const QString folder = QString::fromStdString(dir.path().string());
    const QStringList onServer{"--data-dir", folder, "--server", url, "--catalogue", "batch"};
    std::ofstream(dir.path() / "first.csv") << "MUS:Artist,MUS:Title\nA,\"one, \"\"quoted\"\"\"\n"
                                               "\\N,\\.\n";
    std::ofstream(dir.path() / "second.csv") << "MUS:Artist,MUS:Title\nB,kept?\nC,Refused Here\n"
                                                "D,after\n";
    ASSERT_EQ(cdzapp(QStringList{"--import", folder + "/first.csv"} + onServer).status, 0);
    ASSERT_EQ(conn.exec(R"(ALTER TABLE batch_cdzdata."Cadenzio" ADD CONSTRAINT no_refused )"
                        R"(CHECK ("Title" <> 'Refused Here'))"),
              0)
        << conn.error().driverText;
    const Outcome refused = cdzapp(QStringList{"--import", folder + "/second.csv"} + onServer);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("Cannot ADD to Cadenzio!"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("no_refused"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("0 songs added"), std::string::npos) << refused.out;
    EXPECT_EQ(records("batch_cdzdata", "Cadenzio"), 2);
    const std::string songs =
        R"(SELECT count(*), count(DISTINCT "ID"), max("ID"), )"
        R"(string_agg("Title", '/' ORDER BY "ID") FROM batch_cdzdata."Cadenzio")";
    EXPECT_EQ(row(songs), "2|2|2|one, \"quoted\"/\\.");

    ASSERT_EQ(conn.exec(R"(ALTER TABLE batch_cdzdata."Cadenzio" DROP CONSTRAINT no_refused)"), 0);
    ASSERT_EQ(cdzapp(QStringList{"--import", folder + "/second.csv"} + onServer).status, 0);
    EXPECT_EQ(records("batch_cdzdata", "Cadenzio"), 5);
    EXPECT_EQ(row(songs), "5|5|5|one, \"quoted\"/\\./kept?/Refused Here/after");
}

// Two imports into one catalogue at once: each batch holds the songs file's write lock, so the
// second waits and numbers past the first; no number is given twice or skipped.
TEST_F(ServerRun, TwoImportsAtOnceNeverShareASongNumber) {
    const QString folder = QString::fromStdString(dir.path().string());
    const QStringList onServer{"--data-dir", folder, "--server", url, "--catalogue", "race"};
    std::ofstream(dir.path() / "one.csv") << "MUS:Artist,MUS:Title\nfirst,song\n";
    ASSERT_EQ(cdzapp(QStringList{"--import", folder + "/one.csv"} + onServer).status, 0);
    for (const char* name : {"a.csv", "b.csv"}) {
        std::ofstream csv(dir.path() / name);
        csv << "MUS:Artist,MUS:Title\n";
        for (int i = 0; i < 2000; ++i) csv << name << "," << i << "\n";
    }
    QProcess a, b;
    for (auto [p, name] : {std::pair{&a, "/a.csv"}, std::pair{&b, "/b.csv"}}) {
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(cdz::test::appPath(), QStringList{"--import", folder + name} + onServer);
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(records("race_cdzdata", "Cadenzio"), 4001);
    EXPECT_EQ(
        row(R"(SELECT count(DISTINCT "ID"), min("ID"), max("ID") FROM race_cdzdata."Cadenzio")"),
        "4001|1|4001");
}

}  // namespace
}  // namespace cdz::test
