#pragma once
// EnvironmentSettings: which of the bundle's back-end servers (Tech, Staging, Dev) each of its
// APIs talks to, and the URL of a path on it. The choice is kept in the preference store by
// EnvironmentSettingsLocalStorage ("AnalyticsServer", "RemoteConfigServer", as ints).
// Nothing in this game calls them; a game built on the bundle may.

#include <string>
#include <string_view>

namespace VornGames::Bundles::Internal {

class EnvironmentSettings {
public:
    enum class Server { Tech = 0, Staging = 1, Dev = 2 };
    enum class Api { RemoteConfig = 0, Analytics = 1 };

    // Analytics: the stored choice (Tech when none); remote config always talks to Tech.
    static Server GetServer(Api api);
    // `path` with the API's server name for its "{0}" ("https://{0}.example/v1" ->
    // "https://Tech.example/v1"); a path without "{0}" is returned as it is.
    static std::string GetURL(const std::string& path, Api api);
    // Stores the server for that API.
    static void SaveRemoteConfigServer(Server server, Api api);

    static std::string_view ServerName(Server server);
};

class EnvironmentSettingsLocalStorage {
public:
    using Server = EnvironmentSettings::Server;
    // The stored analytics server; Tech when none, or when the stored number names no server
    // (logged).
    static Server GetAnalyticsServer();
    static void SaveRemoteConfigServer(Server server);
    static void SaveAnalyticsServer(Server server);
};

}  // namespace VornGames::Bundles::Internal
