/*
 * Gives the signing tests a bundle of their own: the fixture writes Info.json into a temporary
 * directory, loads it as the main bundle and puts the former one back after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Foundation/Bundle.h"
#include "demo-school/TemporaryDirectory.h"

// A fixture that loads a bundle with known service URLs and shared keys, and restores the
// previous bundle afterwards.
class SigningTest : public ::testing::Test {
protected:
    static constexpr char personalURL[] = "http://127.0.0.1:8781";
    // The keys are pasted into the JSON unescaped, so they must not contain quotes or backslashes.
    static constexpr char accountKey[] = "Acc0unt#Key!2024x";
    static constexpr char courseKey[] = "Course_Key#5004ab";
    static constexpr char examKey[] = "ExamKey$2024abcd!";
    static constexpr char avatarKey[] = "@#AvaTar!$";
    static constexpr char loginFieldKey[] = "L0gin#Field$Key-0123456789abcdef";
    static constexpr char containerPassword[] = "Pw.8ch!r";

    void SetUp() override {
        previous_ = Bundle::main().bundlePath();
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before load reads it.
        std::ofstream(directory_.path() / "Info.json")
            << R"({
            "KAVOServiceURLs": {"personal": ")"
            << personalURL << R"("},
            "KAVOSigningKeys": {"account": ")"
            << accountKey << R"(", "course": ")" << courseKey << R"(", "exam": ")" << examKey
            << R"(", "avatar": ")" << avatarKey << R"(", "loginField": ")" << loginFieldKey
            << R"(", "containerPassword": ")" << containerPassword << R"("}})";
        Bundle::main().load(directory_.path());
    }

    // Runs before directory_ is destroyed, so the main bundle has left the directory by the time
    // it goes.
    void TearDown() override { Bundle::main().load(previous_); }

private:
    TemporaryDirectory directory_;
    std::filesystem::path previous_;
};
