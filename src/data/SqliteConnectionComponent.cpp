#include "data/SqliteConnectionComponent.h"

SqliteConnection& SqliteConnectionComponent::Connection() {
    if (opened_) {
        return connection_;
    }
    opened_ = true;  // one attempt per component: a missing file is reported once, not per query
    if (mode == Mode::kImmutable) {
        connection_.OpenImmutable(databasePath);
    } else {
        connection_.OpenWritableOrRecover(databasePath);
    }
    return connection_;
}

void SqliteConnectionComponent::OnDestroy() { connection_.Close(); }
