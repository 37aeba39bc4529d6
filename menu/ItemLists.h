#pragma once
// The lists of the one-shot families, in menu order: each holds a sub-menu's items as the
// player sees them, a list shown under several parents once. The menu data places a list
// with SwapListRow; the catalogue's family makes one command of each target, with the codes
// its row carries. An item is added here and nowhere else.
#include "menu/SwapLists.h"

namespace menu::items {

using swap::kSep;

// --- 宠物修改 > 技能 ---------------------------------------------------------------------
// A pet's skill code, as UTF-16LE hex byte text: each source skill's sub-menu (`from` its
// code) lists the skills it can become (`code` theirs).

inline constexpr SwapItem kShiXueHuZhua{"嗜血虎爪", "73 00 78 00 68 00 7A 00"};  // sxhz
inline constexpr SwapItem kHengSaoQianJun{"横扫千军", "68 00 73 00 71 00 6A 00"};  // hsqj
inline constexpr SwapItem kTongXinLianJie{"同心链接", "74 00 78 00 6C 00 6A 00"};  // txlj
inline constexpr SwapItem kShuiYanBaFang{"水湮八方", "73 00 79 00 62 00 68 00", "水湮八荒"};  // sybh
inline constexpr SwapItem kBuSiHuoNiao{"不死火鸟", "62 00 73 00 68 00 6E 00"};  // bshn
inline constexpr SwapItem kShanDianChongCi{"闪电冲刺", "73 00 66 00 63 00 63 00"};  // sfcc
inline constexpr SwapItem kQiXingYunLuo{"七星陨落", "71 00 78 00 79 00 6C 00"};  // qxyl
inline constexpr SwapItem kDiHuoLiaoYuan{"地火燎原", "64 00 68 00 6C 00 79 00"};  // dhly
inline constexpr SwapItem kBaHuangJuMie{"八荒俱灭", "62 00 68 00 6A 00 6D 00"};  // bhjm
inline constexpr SwapItem kLeiTingWanJun{"雷霆万钧", "6C 00 74 00 77 00 6A 00"};  // ltwj
inline constexpr SwapItem kManLiJianTa{"蛮力践踏", "6D 00 6C 00 6A 00 74 00"};  // mljt
inline constexpr SwapItem kManLiChongZhuang{"蛮力冲撞", "6D 00 6E 00 63 00 7A 00"};  // mncz
inline constexpr SwapItem kHuiXuanFeiBiao{"回旋飞镖", "68 00 78 00 66 00 62 00"};  // hxfb
inline constexpr SwapItem kKuangMoShanKong{"狂魔闪空", "6B 00 6D 00 73 00 6B 00"};  // kmsk
inline constexpr SwapItem kHuoHuaJianTa{"火花践踏", "68 00 79 00 6A 00 74 00"};  // hyjt
// The game gives 火焰奔腾 the code of 火花践踏 (hyjt) but under the first source (hybt).
inline constexpr SwapItem kHuoYanBenTeng{"火焰奔腾", "68 00 79 00 6A 00 74 00"};  // hyjt
inline constexpr SwapItem kJiuHunGuiYuan{"九魂归元", "6A 00 68 00 67 00 79 00"};  // jhgy
inline constexpr SwapItem kMengHuXiaShan{"猛虎下山", "6D 00 68 00 78 00 73 00"};  // mhxs

// The first source lists its targets in an order of its own.
inline constexpr SwapItem kPetSkillTargetsFirst[] = {
    kShiXueHuZhua,    kHengSaoQianJun, kTongXinLianJie,
    kShuiYanBaFang,   kBuSiHuoNiao,    kShanDianChongCi,
    kQiXingYunLuo,    kDiHuoLiaoYuan,  kBaHuangJuMie,
    kLeiTingWanJun,   kManLiJianTa,    kManLiChongZhuang,
    kHuiXuanFeiBiao,  kKuangMoShanKong, kHuoHuaJianTa,
    {kHuoYanBenTeng.caption, "68 00 79 00 62 00 74 00"},  // hybt
    kJiuHunGuiYuan,   kMengHuXiaShan,
};

inline constexpr SwapItem kPetSkillTargets[] = {
    kShiXueHuZhua,   kHengSaoQianJun,   kTongXinLianJie, kShuiYanBaFang,
    kBuSiHuoNiao,    kDiHuoLiaoYuan,    kShanDianChongCi, kLeiTingWanJun,
    kQiXingYunLuo,   kBaHuangJuMie,     kHuiXuanFeiBiao, kManLiChongZhuang,
    kManLiJianTa,    kKuangMoShanKong,  kHuoHuaJianTa,   kHuoYanBenTeng,
    kJiuHunGuiYuan,  kMengHuXiaShan,
};

// 宠物修改 > 技能
inline constexpr SwapItem kPetSkillSources[] = {
    SubMenu("天生蛮力", kPetSkillTargetsFirst, "74 00 73 00 6D 00 6C 00"),  // tsml
    kSep,
    SubMenu("自然守护", kPetSkillTargets, "7A 00 72 00 73 00 68 00"),  // zrsh
    kSep,
    SubMenu("生命祝福", kPetSkillTargets, "72 00 6D 00 7A 00 66 00"),  // rmzf
    kSep,
    SubMenu("魔法庇佑", kPetSkillTargets, "6D 00 66 00 62 00 79 00"),  // mfby
    kSep,
    SubMenu("魔法加成", kPetSkillTargets, "6D 00 66 00 6A 00 63 00"),  // mfjc
    kSep,
    SubMenu("防御加成", kPetSkillTargets, "66 00 79 00 6A 00 63 00"),  // fyjc
    kSep,
    SubMenu("生命加成", kPetSkillTargets, "73 00 6D 00 6A 00 63 00"),  // smjc
    kSep,
    SubMenu("攻击加成", kPetSkillTargets, "67 00 6A 00 6A 00 63 00"),  // gjjc
};

}  // namespace menu::items
