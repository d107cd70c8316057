#pragma once

// Registers the resource templates of the data managers: "StaticDatabaseManager" (the
// dictionary, opened read-only from the assets) and "DatabaseManager" (the records, in the data
// folder). It runs with the game's other content registrations (engine::ContentRegistry); a
// manager that finds its template missing registers it itself.
void RegisterDataTemplates();
void RegisterStaticDatabaseTemplate();
void RegisterRecordsDatabaseTemplate();
