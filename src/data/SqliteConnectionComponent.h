#pragma once
#include <string>

#include "data/SqliteConnection.h"
#include "platform/engine/Component.h"

// The SQL access component a database manager sits beside: configured with a file and how to
// open it, it owns the connection. The file is opened on first use, so a query that comes before
// the component has started still finds its database.
class SqliteConnectionComponent : public engine::Component {
public:
    enum class Mode { kImmutable, kWritable };

    std::string databasePath;
    Mode mode = Mode::kImmutable;

    // The connection, opened now if it is not open yet. A file that cannot be opened gives a
    // closed connection (kImmutable, logged) or an in-memory one (kWritable, logged).
    SqliteConnection& Connection();
    bool HasOpened() const { return opened_; }

protected:
    void OnDestroy() override;

private:
    SqliteConnection connection_;
    bool opened_ = false;
};
