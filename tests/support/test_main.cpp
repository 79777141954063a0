/*
 * Runs every Google Test inside a private temporary folder and fails when files remain.
 */
#include "support/temporaires_prives.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const velorne::test::TemporairesPrives temporaires;
    ::testing::InitGoogleTest(&argc, argv);
    return temporaires.verifier(RUN_ALL_TESTS());
}
