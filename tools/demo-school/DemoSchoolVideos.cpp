#include "demo-school/DemoSchoolVideos.h"

namespace DemoSchoolVideos {

const std::vector<ClassVideo>& classVideos() {
    static const std::vector<ClassVideo> list{
        {"V701", "集合与函数概念", 0, 5, false},         {"V702", "牛顿第一定律", 1, 30, true},
        {"V703", "英语音标入门", 2, 24 * 2, false},      {"V704", "函数的奇偶性", 0, 24 * 3, false},
        {"V705", "牛顿第二定律", 1, 24 * 4, false},      {"V706", "英语时态总览", 2, 24 * 5, true},
        {"V707", "指数与指数幂", 0, 24 * 6, false},      {"V708", "牛顿第三定律", 1, 24 * 7, false},
        {"V709", "定语从句精讲", 2, 24 * 8, false},      {"V710", "对数函数图像", 0, 24 * 9, false},
        {"V711", "超重与失重", 1, 24 * 10, false},       {"V712", "完形填空技巧", 2, 24 * 11, false},
        {"V713", "幂函数性质", 0, 24 * 12, false},       {"V714", "平抛运动", 1, 24 * 13, false},
        {"V715", "阅读理解策略", 2, 24 * 14, false},     {"V716", "函数零点与方程", 0, 24 * 15, false},
        {"V717", "圆周运动", 1, 24 * 16, false},         {"V718", "书面表达训练", 2, 24 * 17, false},
        {"V719", "三角函数诱导公式", 0, 24 * 18, false}, {"V720", "万有引力定律", 1, 24 * 19, false},
        {"V721", "非谓语动词", 2, 24 * 20, false},       {"V722", "数列通项公式", 0, 24 * 21, false},
        {"V723", "机械能守恒", 1, 24 * 22, false},
    };
    return list;
}

const ChannelVideo& channelVideo() {
    static const ChannelVideo video{607, "受力分析专题", "SUB01", 20};
    return video;
}

}  // namespace DemoSchoolVideos
