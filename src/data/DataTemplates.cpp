#include "data/DataTemplates.h"

#include <filesystem>

#include "data/DynamicDatabaseManager.h"
#include "data/SqliteConnectionComponent.h"
#include "data/StaticDatabaseManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

void RegisterStaticDatabaseTemplate() {
    // Paths are taken when a copy is built, so they follow the assets and data folders in use.
    engine::Resources::Register(StaticDatabaseManager::TEMPLATE_PATH, [](engine::GameObject& root) {
        auto* sql = root.AddComponent<SqliteConnectionComponent>();
        sql->databasePath = engine::Resources::AssetPath(StaticDatabaseManager::DATABASE_FILE_NAME);
        sql->mode = SqliteConnectionComponent::Mode::kImmutable;
        root.AddComponent<StaticDatabaseManager>();
    });
}

void RegisterRecordsDatabaseTemplate() {
    engine::Resources::Register(DynamicDatabaseManager::TEMPLATE_PATH, [](engine::GameObject& root) {
        auto* sql = root.AddComponent<SqliteConnectionComponent>();
        sql->databasePath =
            (std::filesystem::path(engine::Application::PersistentDataPath()) / DynamicDatabaseManager::DATABASE_FILE_NAME)
                .string();
        sql->mode = SqliteConnectionComponent::Mode::kWritable;
        root.AddComponent<DynamicDatabaseManager>();
    });
}

void RegisterDataTemplates() {
    RegisterStaticDatabaseTemplate();
    RegisterRecordsDatabaseTemplate();
}

namespace {
const bool kRegistered = engine::ContentRegistry::Add(RegisterDataTemplates);
}  // namespace
