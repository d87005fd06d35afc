/*
 * Checks how the config home and the runtime directory are derived from the environment, case by
 * case from a table. Each pass of a loop puts its values in place through scoped guards, calls the
 * function and compares the result. The guards put the old values back when the pass ends, so no
 * case sees the settings of the one before.
 */
#include "platform/x11/xdgbasedirectories.h"
#include "tempfolder.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using ts::test::TempFolder;

// Sets or unsets a variable for one case and puts the old value back afterwards.
class Variable {
public:
    // The old value is read in the initialiser list, before the body changes the variable. An
    // unset and an empty variable both read as an empty array, so m_had keeps them apart for the
    // destructor.
    Variable(const char* name, const std::optional<std::string>& value) : m_name(name), m_old(qgetenv(name))
    {
        m_had = qEnvironmentVariableIsSet(name);
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~Variable() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals.
    const char* m_name;
    QByteArray m_old;
    bool m_had = false;
};

TEST(XdgBaseDirectories, ConfigHomeFromTheVariableOrTheHome)
{
    struct Case {
        const char* name;
        std::optional<std::string> configHome;
        std::string home;
        std::string expected;
    };
    const Case cases[] = {
        {"the variable", "/srv/config", "/home/u", "/srv/config"},
        {"no variable", std::nullopt, "/home/u", "/home/u/.config"},
        {"an empty variable", "", "/home/u", "/home/u/.config"},
        {"a relative variable is ignored", "config", "/home/u", "/home/u/.config"},
    };
    for (const Case& c : cases) {
        const Variable config("XDG_CONFIG_HOME", c.configHome);
        const Variable home("HOME", c.home);
        EXPECT_EQ(ts::platform::xdgConfigHome().toStdString(), c.expected) << c.name;
    }
}

TEST(XdgBaseDirectories, RuntimeDirOnlyWhenItIsAnAbsoluteFolder)
{
    TempFolder temp;
    temp.write("file", "");
    // The path ends in a slash, which is cut off here because the value serves both as the input
    // and as the exact text expected back.
    const std::string folder = temp.path().substr(0, temp.path().size() - 1);
    struct Case {
        const char* name;
        std::optional<std::string> runtime;
        std::string expected;
    };
    const Case cases[] = {
        {"a folder", folder, folder},
        {"no variable", std::nullopt, ""},
        {"a missing folder", temp.file("gone"), ""},
        {"a file", temp.file("file"), ""},
        {"a relative path", "run", ""},
    };
    for (const Case& c : cases) {
        const Variable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(ts::platform::xdgRuntimeDir().toStdString(), c.expected) << c.name;
    }
}

} // namespace
