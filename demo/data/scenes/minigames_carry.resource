<?xml version="1.0" encoding="utf-8"?>
<!-- The carry-and-drag minigames. Each has the shared "border" and "timeline" of the minigame
     scenes and its own objects; the world points are those of the 1024 x 768 design screen. -->
<resources>
  <!-- Piece "finger_dK" belongs in slot "red_K". The slots stand dim in a row at y 480 and
       "fadeon" lights one up; the pieces lie in another order in a row at y 270. -->
  <resource name="fingers" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_600x420" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="background" model="carry_games.fingers_background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="red_1" model="carry_games.red_1" motion="carry_games.fade_on" color="0.4 1 1 1" local="1 0 0 0 1 0 0 0 1 332 480 0">
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="red_2" model="carry_games.red_2" motion="carry_games.fade_on" color="0.4 1 1 1" local="1 0 0 0 1 0 0 0 1 452 480 0">
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="red_3" model="carry_games.red_3" motion="carry_games.fade_on" color="0.4 1 1 1" local="1 0 0 0 1 0 0 0 1 572 480 0">
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="red_4" model="carry_games.red_4" motion="carry_games.fade_on" color="0.4 1 1 1" local="1 0 0 0 1 0 0 0 1 692 480 0">
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="finger_d1" model="carry_games.finger_d1" local="1 0 0 0 1 0 0 0 1 692 270 -5"/>
    <geometry name="finger_d2" model="carry_games.finger_d2" local="1 0 0 0 1 0 0 0 1 452 270 -5"/>
    <geometry name="finger_d3" model="carry_games.finger_d3" local="1 0 0 0 1 0 0 0 1 332 270 -5"/>
    <geometry name="finger_d4" model="carry_games.finger_d4" local="1 0 0 0 1 0 0 0 1 572 270 -5"/>
  </resource>
  <!-- The parts' homes, where each belongs turned as it is here; Open scatters and turns them.
       Each home has a socket of the part's shape and colour under it, so a player sees where the
       part goes and how it lies. -->
  <resource name="device" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="background" model="carry_games.device_background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="socket_1" model="carry_games.socket_1" local="1 0 0 0 1 0 0 0 1 352 470 5"/>
    <geometry name="socket_2" model="carry_games.socket_2" local="1 0 0 0 1 0 0 0 1 672 470 5"/>
    <geometry name="socket_3" model="carry_games.socket_3" local="1 0 0 0 1 0 0 0 1 352 300 5"/>
    <geometry name="socket_4" model="carry_games.socket_4" local="1 0 0 0 1 0 0 0 1 672 300 5"/>
    <geometry name="mashine_1" model="carry_games.mashine_1" local="1 0 0 0 1 0 0 0 1 352 470 -5"/>
    <geometry name="mashine_2" model="carry_games.mashine_2" local="1 0 0 0 1 0 0 0 1 672 470 -5"/>
    <geometry name="mashine_3" model="carry_games.mashine_3" local="1 0 0 0 1 0 0 0 1 352 300 -5"/>
    <geometry name="mashine_4" model="carry_games.mashine_4" local="1 0 0 0 1 0 0 0 1 672 300 -5"/>
  </resource>
  <!-- The magnet lies at the bottom left, the key at the top right. The blades "col_1".."col_3"
       cross the middle under "blades", the grilles "col_4" and "col_5" stand directly in the game;
       the corridor along y 214 to x 762 and up along x 762 to the key stays clear of them all.
       "key" lights the key up. -->
  <resource name="fan" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_600x440" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="back" model="carry_games.fan_back" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <object name="blades" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="col_1" model="carry_games.blade_long" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
      <geometry name="col_2" model="carry_games.blade_tall" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
      <geometry name="col_3" model="carry_games.grille" local="1 0 0 0 1 0 0 0 1 0 150 0"/>
    </object>
    <geometry name="col_4" model="carry_games.grille" local="1 0 0 0 1 0 0 0 1 330 480 0"/>
    <geometry name="col_5" model="carry_games.grille" local="1 0 0 0 1 0 0 0 1 640 260 0"/>
    <geometry name="key_parent" model="carry_games.key_parent" motion="carry_games.fade_on" local="1 0 0 0 1 0 0 0 1 762 554 0">
      <add_motion name="key" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="magnet" model="carry_games.magnet" local="1 0 0 0 1 0 0 0 1 262 214 -5"/>
  </resource>
  <!-- Dirt "dirt_part_1".."dirt_part_4" lies on the key (property key "true"), "dirt_part_5" and
       "dirt_part_6" beside it. The cloth "platok" waits at the top left; "fill_ind" shows the
       cleanliness as its alpha. -->
  <resource name="key" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_600x420" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="background" model="carry_games.key_background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="key_body" model="carry_games.key_body" local="1 0 0 0 1 0 0 0 1 512 400 5"/>
    <geometry name="dirt_part_1" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 392 400 0" key="true"/>
    <geometry name="dirt_part_2" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 472 400 0" key="true"/>
    <geometry name="dirt_part_3" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 552 400 0" key="true"/>
    <geometry name="dirt_part_4" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 632 400 0" key="true"/>
    <geometry name="dirt_part_5" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 392 260 0"/>
    <geometry name="dirt_part_6" model="carry_games.dirt" local="1 0 0 0 1 0 0 0 1 632 260 0"/>
    <geometry name="platok" model="carry_games.platok" local="1 0 0 0 1 0 0 0 1 312 540 -10"/>
    <geometry name="fill_ind" model="carry_games.fill_ind" motion="carry_games.fade_on" local="1 0 0 0 1 0 0 0 1 512 200 0">
      <add_motion name="fill_ind" first="0" last="1" length="1"/>
    </geometry>
  </resource>
</resources>
