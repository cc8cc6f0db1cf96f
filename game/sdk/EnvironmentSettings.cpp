/*
 * Chooses a server for an API and writes its name into a URL. GetURL asks GetServer, which reads
 * the preference store for Analytics and answers Tech otherwise. Choices are stored as the enum's
 * numbers, one key per API, so renumbering Server would change the meaning of values already
 * saved.
 */
#include "game/sdk/EnvironmentSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/SaveKeys.h"

namespace VornGames::Bundles::Internal {

EnvironmentSettings::Server EnvironmentSettings::GetServer(Api api) {
    return api == Api::Analytics ? EnvironmentSettingsLocalStorage::GetAnalyticsServer()
                                 : Server::Tech;
}

std::string EnvironmentSettings::GetURL(const std::string& path, Api api) {
    std::string url = path;
    // Only the first "{0}" is replaced; the 3 below is that marker's length.
    const std::size_t at = url.find("{0}");
    if (at != std::string::npos) {
        url.replace(at, 3, ServerName(GetServer(api)));
    }
    return url;
}

void EnvironmentSettings::SaveRemoteConfigServer(Server server, Api api) {
    if (api == Api::RemoteConfig) {
        EnvironmentSettingsLocalStorage::SaveRemoteConfigServer(server);
    } else {
        EnvironmentSettingsLocalStorage::SaveAnalyticsServer(server);
    }
}

std::string_view EnvironmentSettings::ServerName(Server server) {
    switch (server) {
        case Server::Tech:
            return "Tech";
        case Server::Staging:
            return "Staging";
        case Server::Dev:
            return "Dev";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Tech";
}

EnvironmentSettingsLocalStorage::Server EnvironmentSettingsLocalStorage::GetAnalyticsServer() {
    const int stored = engine::Prefs::GetInt(SaveKeys::ANALYTICS_SERVER_KEY, 0);
    // Checked before the cast, so a stored -1 or 3 becomes Tech instead of an unnamed Server. A
    // server added after Dev needs this upper bound moved as well as a case in ServerName.
    if (stored < static_cast<int>(Server::Tech) || stored > static_cast<int>(Server::Dev)) {
        engine::Log::Warning("analytics: the stored analytics server " + std::to_string(stored) +
                             " names no server; Tech is used");
        return Server::Tech;
    }
    return static_cast<Server>(stored);
}

void EnvironmentSettingsLocalStorage::SaveRemoteConfigServer(Server server) {
    engine::Prefs::SetInt(SaveKeys::REMOTE_CONFIG_SERVER_KEY, static_cast<int>(server));
}

void EnvironmentSettingsLocalStorage::SaveAnalyticsServer(Server server) {
    engine::Prefs::SetInt(SaveKeys::ANALYTICS_SERVER_KEY, static_cast<int>(server));
}

}  // namespace VornGames::Bundles::Internal
