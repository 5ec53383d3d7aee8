#include "davodu/store/detail/sql_db.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace davodu::sql {

bool IsPostgresUri(std::string_view target) {
  return target.starts_with("postgresql://") || target.starts_with("postgres://");
}

std::string RedactedTarget(const std::string& target) {
  if (!IsPostgresUri(target)) return target;
  // postgresql://user:secret@host/db -> postgresql://user@host/db
  const std::size_t scheme = target.find("://") + 3;
  const std::size_t at = target.find('@', scheme);
  const std::size_t slash = target.find('/', scheme);
  if (at == std::string::npos || (slash != std::string::npos && at > slash)) return target;
  const std::size_t colon = target.find(':', scheme);
  if (colon == std::string::npos || colon > at) return target;
  return target.substr(0, colon) + target.substr(at);
}

Stmt::Stmt(Db& db, std::string_view sql) : cursor_(db.connection().Prepare(sql)) {}

Stmt& Stmt::Bind(int i, double v) {
  if (std::isnan(v)) return BindNull(i);
  cursor_->BindReal(i, v);
  return *this;
}

Db::~Db() { Close(); }

void Db::Open(const std::string& target) {
  Close();
  conn_ = IsPostgresUri(target) ? OpenPostgres(target) : OpenSqlite(target);
  path_ = RedactedTarget(target);
}

void Db::OpenLater(const std::string& target, std::function<void()> on_open) {
  Close();
  later_ = target;
  on_open_ = std::move(on_open);
  path_ = RedactedTarget(target);
}

void Db::OpenNow() const {
  if (later_.empty()) throw Error("the well database is closed");
  conn_ = IsPostgresUri(later_) ? OpenPostgres(later_) : OpenSqlite(later_);
  try {
    if (on_open_) on_open_();
  } catch (...) {
    conn_.reset();
    throw;
  }
  later_.clear();
  on_open_ = nullptr;
}

void Db::Close() {
  conn_.reset();
  later_.clear();
  on_open_ = nullptr;
  path_.clear();
  depth_ = 0;
}

std::int64_t Db::QueryInt(std::string_view sql, std::int64_t fallback) {
  Stmt s(*this, sql);
  return s.Step() && !s.IsNull(0) ? s.Int(0) : fallback;
}

std::string Db::QueryText(std::string_view sql) {
  Stmt s(*this, sql);
  return s.Step() ? s.Text(0) : std::string();
}

namespace {

// A savepoint name not used before in this process.
std::string NextSavepointName() {
  static std::atomic<unsigned> counter{0};
  char name[32];
  std::snprintf(name, sizeof name, "t%u", ++counter);
  return std::string(name);
}

}  // namespace

Transaction::Transaction(Db& db, Mode mode) : db_(db) {
  if (db_.depth_ == 0) {
    db_.connection().Begin(mode == kWrite);
    db_.read_only_ = mode == kRead;
  } else {
    if (mode == kWrite && db_.read_only_) throw Error("a write inside a read transaction");
    name_ = NextSavepointName();
    db_.Exec("SAVEPOINT " + name_);
  }
  ++db_.depth_;
}

Transaction::~Transaction() {
  if (done_) return;
  --db_.depth_;
  try {
    if (name_.empty()) {
      db_.Exec("ROLLBACK");
    } else {
      db_.Exec("ROLLBACK TO " + name_);
      db_.Exec("RELEASE " + name_);
    }
  } catch (const Error&) {
    // The connection is unusable; nothing more can be undone here.
  }
}

void Transaction::Commit() {
  db_.Exec(name_.empty() ? "COMMIT" : "RELEASE " + name_);
  --db_.depth_;
  done_ = true;
}

}  // namespace davodu::sql
