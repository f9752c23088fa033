// The PostgreSQL connection: parameters travel apart from the SQL and come back unchanged, and
// every failure the data layer meets reads as the runtime's code with the server's words.
#include <chrono>
#include <limits>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include <gtest/gtest.h>

#include "runtime/data/pg/PgErrors.h"
#include "tests/runtime/pg/PgTest.h"

namespace cdz::test {
namespace {

using pg::PgConnection;
using pg::PgResult;

TEST(PgErrors, SqlstatesReadAsRuntimeCodes) {
    const struct {
        const char* state;
        int code;
    } cases[] = {
        {"23505", err::kDuplicateKey},
        {"55P03", err::kFileLocked},
        {"40P01", err::kFileLocked},
        {"57014", err::kFileLocked},
        {"40001", err::kTransactionFailed},
        {"40003", err::kTransactionFailed},
        {"25P02", err::kTransactionFailed},
        {"25001", err::kTransactionActive},
        {"42P01", err::kFileNotFound},
        {"3F000", err::kFileNotFound},
        {"42703", err::kInvalidRecordLayout},
        {"42501", err::kAccessDenied},
        {"28P01", err::kAccessDenied},
        {"08006", err::kDriverError},
        {"23502", err::kDriverError},
        {"XX002", err::kKeyFileRebuild},
        {"", err::kDriverError},
        {"2350", err::kDriverError},
    };
    for (const auto& c : cases) EXPECT_EQ(pg::runtimeCodeOf(c.state), c.code) << c.state;
}

TEST(PgErrors, DriverCodeKeepsTheStateAsTheServerPacksIt) {
    // The server's own number for a unique violation.
    EXPECT_EQ(pg::packSqlstate("23505"), 83906754);
    for (const char* state : {"23505", "55P03", "XX002", "40P01", "0A000"}) {
        EXPECT_EQ(pg::unpackSqlstate(pg::packSqlstate(state)), state);
    }
    EXPECT_EQ(pg::packSqlstate(""), 0);
    EXPECT_EQ(pg::unpackSqlstate(0), "");
}

using PgConnectionTest = PgTest;

TEST_F(PgConnectionTest, ParametersComeBackUnchanged) {
    const SqlValues values{int64_t{std::numeric_limits<int64_t>::min()},
                           0.1,
                           -1234.5e-300,
                           std::string("'); DROP SCHEMA public CASCADE; --"),
                           std::string("Björk ß ΣΊΣΥΦΟΣ 漢字 \"quoted\" back\\slash\nline"),
                           std::string(),
                           SqlValue{}};
    PgResult r;
    ASSERT_EQ(conn.query("SELECT $1::bigint, $2::float8, $3::float8, $4::text, $5::text, "
                         "$6::text, $7::text",
                         values, &r),
              0)
        << conn.error().driverText;
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.row(0), values);
}

TEST_F(PgConnectionTest, FailuresReadAsRuntimeCodesWithTheServersWords) {
    ASSERT_EQ(conn.exec("CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
                        ".t(k integer PRIMARY KEY); INSERT INTO " + schema + ".t VALUES (1)"),
              0)
        << conn.error().driverText;
    const std::string t = schema + ".t";
    const struct {
        std::string sql;
        int code;
        const char* state;
    } cases[] = {
        {"INSERT INTO " + t + " VALUES (1)", err::kDuplicateKey, "23505"},
        {"SELECT * FROM " + schema + ".nowhere", err::kFileNotFound, "42P01"},
        {"SELECT * FROM nowhere.t", err::kFileNotFound, "42P01"},
        {"SELECT missing FROM " + t, err::kInvalidRecordLayout, "42703"},
        {"SELEKT 1", err::kDriverError, "42601"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conn.exec(c.sql), c.code) << c.sql;
        EXPECT_EQ(conn.error().text, errorText(c.code));
        EXPECT_EQ(pg::unpackSqlstate(conn.error().driverCode), c.state) << c.sql;
        EXPECT_FALSE(conn.error().driverText.empty()) << c.sql;
        EXPECT_NE(conn.error().driverText.back(), '\n');
    }
    // A failed statement spoils the rest of its transaction until it rolls back.
    ASSERT_EQ(conn.exec("BEGIN"), 0);
    EXPECT_EQ(conn.exec("INSERT INTO " + t + " VALUES (1)"), err::kDuplicateKey);
    EXPECT_EQ(conn.exec("SELECT 1"), err::kTransactionFailed);
    EXPECT_EQ(conn.exec("ROLLBACK"), 0);
    EXPECT_EQ(conn.exec("SELECT 1"), 0);
    EXPECT_TRUE(conn.error().ok());
}

TEST_F(PgConnectionTest, AnotherStationsLockFailsWithFileLockedAfterTheWait) {
    ASSERT_EQ(conn.exec("CREATE SCHEMA " + schema + "; CREATE TABLE " + schema + ".t(k integer)"),
              0);
    EXPECT_EQ(conn.lockWait(), 2000);
    // A wait that never ends (the server's own meaning of a lock wait of 0) is ended by the
    // statement time-out instead, as 57014: the lock wait's 55P03 shows the limit ended it,
    // however slow the machine.
    ASSERT_EQ(conn.exec("SET statement_timeout = 5000"), 0);
    PgConnection other;
    ASSERT_EQ(openOther(other), 0) << other.error().driverText;
    ASSERT_EQ(other.exec("BEGIN; LOCK TABLE " + schema + ".t IN ACCESS EXCLUSIVE MODE"), 0);
    using std::chrono::milliseconds;
    const struct {
        int waitMs;
        milliseconds atLeast;
    } cases[] = {{200, milliseconds(150)}, {0, milliseconds(0)}};
    for (const auto& c : cases) {
        ASSERT_EQ(conn.setLockWait(c.waitMs), 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(conn.exec("SELECT * FROM " + schema + ".t"), err::kFileLocked);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(pg::unpackSqlstate(conn.error().driverCode), "55P03") << c.waitMs;
        EXPECT_GE(waited, c.atLeast) << c.waitMs;
    }
    ASSERT_EQ(other.exec("ROLLBACK"), 0);
    EXPECT_EQ(conn.exec("SELECT * FROM " + schema + ".t"), 0) << conn.error().driverText;
}

TEST_F(PgConnectionTest, AFailedConnectionIsADriverErrorInTheServersWords) {
    PgConnection c;
    EXPECT_EQ(c.open("host=/nonexistent/cdz port=1 user=cdz connect_timeout=2"), err::kDriverError);
    EXPECT_NE(c.error().driverText.find("/nonexistent/cdz"), std::string::npos)
        << c.error().driverText;
    EXPECT_FALSE(c.isOpen());
    const std::string info = PgEnvironment::get().cluster().conninfo("no_such_catalogue");
    EXPECT_EQ(c.open(info), err::kDriverError);
    EXPECT_NE(c.error().driverText.find("no_such_catalogue"), std::string::npos)
        << c.error().driverText;
    EXPECT_EQ(c.exec("SELECT 1"), err::kFileNotOpen);
    EXPECT_EQ(c.open("host=/tmp port"), err::kDriverError);
    EXPECT_EQ(c.error().driverText.rfind("the server's address cannot be read: ", 0), 0u)
        << c.error().driverText;
}

// A server that takes the connection and never answers is given its seconds, then told.
TEST(PgConnectionSilent, AServerThatNeverAnswersIsToldAfterTheWait) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), size), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size), 0);
    PgConnection c;
    const std::string info =
        "host=127.0.0.1 port=" + std::to_string(ntohs(at.sin_port)) + " connect_timeout=2";
    EXPECT_EQ(c.open(info), err::kDriverError);
    EXPECT_EQ(c.error().driverText, "the server did not answer within 2 seconds");
    ::close(listener);
}

// A server that stops answering after the connection: the program's own short statements are
// given the connection's wait, then told; the connection is closed, not left half way.
TEST_F(PgConnectionTest, AShortStatementTheServerLeavesUnansweredIsToldAfterTheWait) {
    PgConnection c;
    ASSERT_EQ(c.open(PgEnvironment::get().cluster().conninfo() + " connect_timeout=2"), 0)
        << c.error().driverText;
    PgResult pid;
    ASSERT_EQ(c.query("SELECT pg_backend_pid()", {}, &pid), 0);
    const pid_t backend = static_cast<pid_t>(std::stol(std::string(pid.text(0, 0))));
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const int code = c.exec("BEGIN");
    ::kill(backend, SIGCONT);
    EXPECT_EQ(code, err::kDriverError);
    EXPECT_EQ(c.error().driverText, "the server did not answer within 2 seconds");
    EXPECT_TRUE(c.timedOut());
    EXPECT_FALSE(c.isOpen());
}

TEST(PgConnectionAddress, APasswordIsFoundInEveryFormAndAnEmptyOneIsNone) {
    const struct {
        const char* address;
        std::vector<std::string> secrets;
    } cases[] = {
        {"postgresql:///music?host=/run/postgresql&password=secret&user=postgres", {"password"}},
        {"postgresql:///music?sslpassword=secret", {"sslpassword"}},
        {"postgresql://cdz:secret@localhost/music", {"password"}},
        {"host=/run/postgresql password='a b' dbname=music", {"password"}},
        {"postgresql://postgres:@localhost/music", {}},
        {"postgresql://cdz@localhost/music", {}},
        {"host=/run/postgresql dbname=music", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgConnection::secretsIn(c.address), c.secrets) << c.address;
}

}  // namespace
}  // namespace cdz::test
