#pragma once

#include <functional>
#include <string>
#include <vector>

#include "demo-school/DemoSchoolPraise.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"

// The demo school's channels: who follows which (the bound student starts with 物理名师订阅号 and
// 英语听说订阅号, filed under W and Y), the channel search, follow and unfollow kept per account,
// the files of the followed channels and each channel's own page of files, with the files
// themselves. 物理名师订阅号 publishes files of every kind: the videos 受力分析专题 and 动量守恒微课,
// the test 受力分析小测, an "mp3", a "pdf" and a "docx".
namespace DemoSchool {

struct Channel {
    std::string code;
    std::string name;
    std::string keyWord;
    int keyColor;
    int fans;
    std::string desc;
};

const std::vector<Channel>& channels();

// The ids of the channels' videos, for the video host.
std::vector<std::string> channelVideoIds();

// The school's text of the time some hours before the seeding.
using HoursAgo = std::function<std::string(double hours)>;

// Every channel's files, newest first, as the channels' lists show them before any are counted;
// made once for all that show them, as their dates are counted from the moment they are made.
std::vector<Value> channelFileRows(const FakeSchoolServer& server, const HoursAgo& hoursAgo);

// `followerIds` are the ids the bound student is asked about by; `files`: channelFileRows(). Only
// the accounts in `accounts` follow channels. Part of seed().
void seedChannels(FakeSchoolServer& server, const std::vector<std::string>& followerIds,
                  const HoursAgo& hoursAgo, const std::vector<Value>& files, const ItemCounts& counts,
                  std::shared_ptr<const KnownAccounts> accounts);

}  // namespace DemoSchool
