#include "app/domain/settings/ServerSetting.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "runtime/data/Database.h"
#include "runtime/ini/IniFile.h"

namespace cdz {
namespace {

constexpr const char* kSettingsFile = "CDZSETS.INI";

// postgresql://user:secret@host/db -> postgresql://user@host/db; password=... left out.
std::string withoutPassword(const std::string& conninfo) {
    static const std::regex inUrl(R"(^(postgres(?:ql)?://[^:@/]*):[^@/]*@)");
    static const std::regex inWords(R"((^|\s)(ssl)?password\s*=\s*('[^']*'|\S*))");
    static const std::regex inQuery(R"([?&](ssl)?password=[^&]*)");
    std::string out = std::regex_replace(conninfo, inUrl, "$1@");
    out = std::regex_replace(out, inQuery, "");
    return std::regex_replace(out, inWords, "$1");
}

}  // namespace

bool ServerSetting::holdsPassword(const std::string& conninfo) {
    return !Database::serverSecrets(conninfo).empty();
}

bool ServerSetting::choose(const std::filesystem::path& folder, const std::string& serverOption,
                           const std::string& catalogueOption, OnServer* server, std::string* why) {
    IniFile settings(folder / kSettingsFile);
    server->conninfo = serverOption;
    server->catalogue = catalogueOption;
    if (server->conninfo.empty()) {
        server->conninfo = settings.read(kSection, kServerKey, "");
        if (holdsPassword(server->conninfo)) {
            *why = std::string(kServerKey) + "= in " + kSettingsFile +
                   " holds a password; keep it in ~/.pgpass (or let the server authenticate "
                   "the user) and name the server without it";
            return false;
        }
    }
    if (server->catalogue.empty() && !server->conninfo.empty()) {
        server->catalogue = settings.read(kSection, kCatalogueKey, "");
    }
    if (!server->conninfo.empty()) *why = catalogueNameFault(server->catalogue);
    return why->empty();
}

std::string ServerSetting::catalogueNameFault(const std::string& name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_';
    });
    if (plain && name.size() <= kLongestCatalogueName) return {};
    return "the catalogue name \"" + name +
           "\" cannot be used: a name is of letters, digits and "
           "underscores (A-Z, 0-9, _; capitals and small letters are the same), at most " +
           std::to_string(kLongestCatalogueName) + " of them";
}

std::string ServerSetting::describe(const std::filesystem::path& folder, const OnServer& server) {
    if (server.conninfo.empty()) return folder.string();
    std::string text = withoutPassword(server.conninfo);
    if (!server.catalogue.empty()) text += " (catalogue " + server.catalogue + ")";
    return text;
}

}  // namespace cdz
