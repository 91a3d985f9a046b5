// The modules the application loads on first use: found from any program of the build, and
// nothing else is taken for them.
#include "platform/module_loader.h"

#include <gtest/gtest.h>

#include "platform/click_player.h"
#include "platform/http_backend.h"

namespace {

TEST(ModuleLoaderTest, TheBuildsModulesAreFoundWithTheirEntryPoints) {
    EXPECT_NE(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol), nullptr);
    EXPECT_NE(LoadModuleSymbol(kClickPlayerModuleFile, kClickPlayerFactorySymbol), nullptr);
    // Loading again hands out the same entry point.
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol),
              LoadModuleSymbol(kHttpModuleFile, kHttpFactorySymbol));
}

TEST(ModuleLoaderTest, AMissingModuleOrSymbolGivesNothing) {
    EXPECT_EQ(LoadModuleSymbol("libnumvex_absent.so", kHttpFactorySymbol), nullptr);
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, "NumvexNoSuchEntry"), nullptr);
    EXPECT_EQ(LoadModuleSymbol(nullptr, kHttpFactorySymbol), nullptr);
    EXPECT_EQ(LoadModuleSymbol(kHttpModuleFile, nullptr), nullptr);
    // A bare file name is looked up in the program's folders only, never in the system's.
    EXPECT_EQ(LoadModuleSymbol("libc.so.6", "malloc"), nullptr);
}

}  // namespace
