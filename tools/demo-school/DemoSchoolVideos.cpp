/*
 * Holds the fixed video data in two function-local constants, each built on its first call and
 * shared by reference from then on.
 */
#include "demo-school/DemoSchoolVideos.h"

namespace DemoSchoolVideos {

const std::vector<ClassVideo>& classVideos() {
    // The order is kept by hand: hoursAgo has to grow from entry to entry for the list to stay
    // newest first. The third number picks the class and goes round 0, 1, 2, so neighbouring
    // videos belong to different classes.
    static const std::vector<ClassVideo> list{
        {"701", "集合与函数概念", 0, 5, false},         {"702", "牛顿第一定律", 1, 30, true},
        {"703", "英语音标入门", 2, 24 * 2, false},      {"704", "函数的奇偶性", 0, 24 * 3, false},
        {"705", "牛顿第二定律", 1, 24 * 4, false},      {"706", "英语时态总览", 2, 24 * 5, true},
        {"707", "指数与指数幂", 0, 24 * 6, false},      {"708", "牛顿第三定律", 1, 24 * 7, false},
        {"709", "定语从句精讲", 2, 24 * 8, false},      {"710", "对数函数图像", 0, 24 * 9, false},
        {"711", "超重与失重", 1, 24 * 10, false},       {"712", "完形填空技巧", 2, 24 * 11, false},
        {"713", "幂函数性质", 0, 24 * 12, false},       {"714", "平抛运动", 1, 24 * 13, false},
        {"715", "阅读理解策略", 2, 24 * 14, false},     {"716", "函数零点与方程", 0, 24 * 15, false},
        {"717", "圆周运动", 1, 24 * 16, false},         {"718", "书面表达训练", 2, 24 * 17, false},
        {"719", "三角函数诱导公式", 0, 24 * 18, false}, {"720", "万有引力定律", 1, 24 * 19, false},
        {"721", "非谓语动词", 2, 24 * 20, false},       {"722", "数列通项公式", 0, 24 * 21, false},
        {"723", "机械能守恒", 1, 24 * 22, false},
    };
    return list;
}

// The reference stays valid until the program ends, so callers may keep it.
const ChannelVideo& channelVideo() {
    static const ChannelVideo video{607, "受力分析专题", "SUB01", 20};
    return video;
}

}  // namespace DemoSchoolVideos
