#pragma once
// What every generated minigame scene starts with: the border (its close and skip buttons and
// the description), the backing that hides what lies behind the play area, and the timeline with
// the motions "start", "fill" and "complete".

inline constexpr const char* kMiniGameSceneHead =
    "    <geometry name=\"border\" model=\"minigames.frame\" local=\"1 0 0 0 1 0 0 0 1 512 384 0\">\n"
    "      <button name=\"close\" model=\"buttons.close\" local=\"1 0 0 0 1 0 0 0 1 280 232 -1\"/>\n"
    "      <button name=\"skip\" model=\"buttons.skip\" local=\"1 0 0 0 1 0 0 0 1 -280 -232 -1\"/>\n"
    "      <text name=\"description\" font_id=\"0\" local=\"1 0 0 0 1 0 0 0 1 -330 249 -1\"/>\n"
    "    </geometry>\n"
    "    <geometry name=\"backing\" model=\"minigames.backing\" local=\"1 0 0 0 1 0 0 0 1 512 384 60\"/>\n"
    "    <object name=\"timeline\" motion=\"tracks.hold\">\n"
    "      <add_motion name=\"start\" first=\"0\" last=\"1\" length=\"0.25\"/>\n"
    "      <add_motion name=\"fill\" first=\"0\" last=\"1\" length=\"1\"/>\n"
    "      <add_motion name=\"complete\" first=\"0\" last=\"1\" length=\"0.25\"/>\n"
    "    </object>\n";
