#ifndef NORVAK_TESTS_DLL_LIBRARYFIXTURE_H
#define NORVAK_TESTS_DLL_LIBRARYFIXTURE_H

#include <gtest/gtest.h>

#include "NorvakApi.h"

// A suite that drives Norvak.dll through its exports only, loaded by name once for the program.
class LibraryFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(api().load()); }

    static NorvakApi& api()
    {
        static NorvakApi loaded;
        return loaded;
    }
};

#endif
