#pragma once
// A locale whose decimal separator is a comma, for tests of number texts that must not
// depend on the process's locale.
#include <clocale>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace KySdk {
namespace Testing {

// Puts the whole process under a locale whose decimal separator is a comma, for the
// life of the object. Uses an installed one when there is one, otherwise compiles
// de_DE into a temporary folder with the C library's localedef.
class CommaLocale {
public:
    CommaLocale() {
        if (TryInstalled()) {
            return;
        }
        if (CompileIntoTemporaryFolder()) {
            TryInstalled();
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (!folder_.empty()) {
            unsetenv("LOCPATH");
            std::system(("rm -rf '" + folder_ + "'").c_str());
        }
    }
    bool Active() const { return active_; }
    const std::string& Reason() const { return reason_; }

private:
    bool TryInstalled() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return true;
            }
        }
        std::setlocale(LC_ALL, "C");
        return false;
    }
    bool CompileIntoTemporaryFolder() {
        if (access("/usr/share/i18n/locales/de_DE", R_OK) != 0) {
            reason_ = "no comma-decimal locale is installed and no locale sources to build one";
            return false;
        }
        char pattern[] = "/tmp/kysdk-locale-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            reason_ = "no temporary folder for a locale";
            return false;
        }
        folder_ = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_ +
                                    "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            reason_ = "localedef could not build de_DE.UTF-8";
            return false;
        }
        setenv("LOCPATH", folder_.c_str(), 1);
        return true;
    }

    bool active_ = false;
    std::string folder_;
    std::string reason_ = "no comma-decimal locale could be made";
};

}  // namespace Testing
}  // namespace KySdk
