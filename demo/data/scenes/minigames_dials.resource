<?xml version="1.0" encoding="utf-8"?>
<!-- The dial and timing minigames. Each has the shared "border" and "timeline" of the minigame
     scenes and its own objects; the world points are those of the 1024 x 768 design screen. -->
<resources>
  <!-- The dial's handle turns about (512, 384): "rotate" is one clockwise turn. Symbol N sits at
       the middle of its sector, 170 from the centre, where the handle's top points. -->
  <resource name="safe" type="scene_resource">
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
    <geometry name="door" model="dial_games.safe_door" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="handle" model="dial_games.handle" motion="dial_games.safe_turn" local="1 0 0 0 1 0 0 0 1 512 384 -5">
      <add_motion name="rotate" first="0" last="12" length="1"/>
    </geometry>
    <geometry name="symbol_1_active" model="dial_games.symbol_1" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 509 554 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_2_active" model="dial_games.symbol_2" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 624 512 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_3_active" model="dial_games.symbol_3" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 681 399 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_4_active" model="dial_games.symbol_4" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 651 286 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_5_active" model="dial_games.symbol_5" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 517 214 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_6_active" model="dial_games.symbol_6" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 376 282 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_7_active" model="dial_games.symbol_7" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 343 397 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="symbol_8_active" model="dial_games.symbol_8" motion="dial_games.symbol_light" color="0.35 1 1 1" local="1 0 0 0 1 0 0 0 1 398 510 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="light" first="0" last="1" length="0.25"/>
    </geometry>
  </resource>
  <!-- The hairpin turns about its centre (400, 384); the lock stands at (660, 384), clear of
       the hairpin's sweep. "rotate_lock" turns the lock a quarter over 1 s. -->
  <resource name="lock" type="scene_resource">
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
    <geometry name="background" model="dial_games.lock_background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="shpilka" model="dial_games.shpilka" motion="dial_games.hairpin_turn" local="1 0 0 0 1 0 0 0 1 400 384 -5">
      <add_motion name="rotate" first="0" last="12" length="1"/>
    </geometry>
    <object name="lock_parent" motion="dial_games.lock_moves" local="1 0 0 0 1 0 0 0 1 660 384 0">
      <add_motion name="push" first="0" last="2" length="0.2"/>
      <add_motion name="shake" first="2" last="5" length="0.3"/>
      <geometry name="lock" model="dial_games.lock" motion="dial_games.lock_turn" local="1 0 0 0 1 0 0 0 1 0 0 -2">
        <add_motion name="rotate_lock" first="0" last="1" length="1"/>
      </geometry>
    </object>
  </resource>
  <!-- The globe stands at (560, 360): its body spins clockwise ("globroot1", 4 s a turn) with
       the top and the animals on a ring of 145 round it, each turned so that it reads upright at
       the top; "globopen" lifts the top. The ruler's nail moves down x 560 from y 536 to 184
       ("rule_on", 1 s), at the animals' depth. The tables at (290, 576) name the animal to nail:
       "table_house" the first, under the others, until the globe opens; "table_shark" stays
       until then too. -->
  <resource name="globe" type="scene_resource">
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
    <geometry name="background" model="dial_games.globe_background" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="table_house" model="dial_games.table_house" motion="dial_games.table_fade" local="1 0 0 0 1 0 0 0 1 290 576 -19">
      <add_motion name="start" first="1" last="1" length="0.25"/>
      <add_motion name="globopen" first="1" last="2" length="0.5"/>
    </geometry>
    <geometry name="table_sprut" model="dial_games.table_sprut" motion="dial_games.table_fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 290 576 -20">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="fade_on" first="0" last="1" length="0.25"/>
      <add_motion name="fade_off" first="1" last="2" length="0.25"/>
    </geometry>
    <geometry name="table_alifant" model="dial_games.table_alifant" motion="dial_games.table_fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 290 576 -20">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="fade_on" first="0" last="1" length="0.25"/>
      <add_motion name="fade_off" first="1" last="2" length="0.25"/>
    </geometry>
    <geometry name="table_tiger" model="dial_games.table_tiger" motion="dial_games.table_fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 290 576 -20">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="fade_on" first="0" last="1" length="0.25"/>
      <add_motion name="fade_off" first="1" last="2" length="0.25"/>
    </geometry>
    <geometry name="table_shark" model="dial_games.table_shark" motion="dial_games.table_fade" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 290 576 -20">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="fade_on" first="0" last="1" length="0.25"/>
      <add_motion name="fade_off" first="1" last="1" length="0.25"/>
      <add_motion name="globopen" first="1" last="2" length="0.5"/>
    </geometry>
    <object name="glob_stoika" local="1 0 0 0 1 0 0 0 1 560 360 0">
      <geometry name="south_bottom" model="dial_games.south_bottom" motion="dial_games.globe_spin" local="1 0 0 0 1 0 0 0 1 0 0 0">
        <add_motion name="globroot1" first="0" last="12" length="4"/>
        <geometry name="sever_top" model="dial_games.sever_top" motion="dial_games.globe_open" local="1 0 0 0 1 0 0 0 1 0 0 -2">
          <add_motion name="start" first="0" last="0" length="0.25"/>
          <add_motion name="globopen" first="0" last="1" length="0.5"/>
          <geometry name="withe_house" model="dial_games.withe_house" local="1 0 0 0 1 0 0 0 1 0 145 -2"/>
          <geometry name="eagle" model="dial_games.eagle" local="0.70710678 -0.70710678 0 0.70710678 0.70710678 0 0 0 1 102.53 102.53 -2"/>
          <geometry name="octopus" model="dial_games.octopus" local="0 -1 0 1 0 0 0 0 1 145 0 -2"/>
          <geometry name="alifant" model="dial_games.alifant" local="-0.70710678 -0.70710678 0 0.70710678 -0.70710678 0 0 0 1 102.53 -102.53 -2"/>
          <geometry name="bear" model="dial_games.bear" local="-1 0 0 0 -1 0 0 0 1 0 -145 -2"/>
          <geometry name="tiger" model="dial_games.tiger" local="-0.70710678 0.70710678 0 -0.70710678 -0.70710678 0 0 0 1 -102.53 -102.53 -2"/>
          <geometry name="camel" model="dial_games.camel" local="0 1 0 -1 0 0 0 0 1 -145 0 -2"/>
          <geometry name="shark" model="dial_games.shark" local="0.70710678 0.70710678 0 -0.70710678 0.70710678 0 0 0 1 -102.53 102.53 -2"/>
        </geometry>
      </geometry>
      <geometry name="ruller" model="dial_games.ruller" motion="dial_games.ruler_slide" sort="2" local="1 0 0 0 1 0 0 0 1 -110 176 -2">
        <add_motion name="rule_on" first="0" last="1" length="1"/>
        <geometry name="nail" model="dial_games.nail" motion="dial_games.nail_moves" sort="2" local="1 0 0 0 1 0 0 0 1 110 0 -2">
          <add_motion name="nail_hit" first="0" last="2" length="0.3"/>
          <add_motion name="nail_miss" first="2" last="4" length="0.2"/>
        </geometry>
      </geometry>
    </object>
  </resource>
  <!-- The hammer hangs at (600, 500) over the stone at (560, 300); its "emiter" marks the head.
       "hit1".."hit6" raise and swing it, "break1".."break7" darken the stone a crack at a time, the
       indicator at (250, 384) is full at the end of "down" and a sliver at its start. -->
  <resource name="hammer" type="scene_resource">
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
    <geometry name="bg" model="dial_games.hammer_background" motion="dial_games.bg_shake" local="1 0 0 0 1 0 0 0 1 512 384 10">
      <add_motion name="shake" first="0" last="3" length="0.3"/>
    </geometry>
    <geometry name="kamen" model="dial_games.kamen" motion="dial_games.stone_cracks" local="1 0 0 0 1 0 0 0 1 560 300 0">
      <add_motion name="start" first="0" last="0" length="0.25"/>
      <add_motion name="break1" first="0" last="1" length="0.25"/>
      <add_motion name="break2" first="1" last="2" length="0.25"/>
      <add_motion name="break3" first="2" last="3" length="0.25"/>
      <add_motion name="break4" first="3" last="4" length="0.25"/>
      <add_motion name="break5" first="4" last="5" length="0.25"/>
      <add_motion name="break6" first="5" last="6" length="0.25"/>
      <add_motion name="break7" first="6" last="7" length="0.25"/>
    </geometry>
    <geometry name="molotok" model="dial_games.molotok" motion="dial_games.hammer_swing" local="1 0 0 0 1 0 0 0 1 600 500 -5">
      <add_motion name="hit1" first="0" last="3" length="0.6"/>
      <add_motion name="hit2" first="0" last="3" length="0.5"/>
      <add_motion name="hit3" first="0" last="3" length="0.45"/>
      <add_motion name="hit4" first="0" last="3" length="0.4"/>
      <add_motion name="hit5" first="0" last="3" length="0.4"/>
      <add_motion name="hit6" first="0" last="3" length="0.3"/>
      <object name="emiter" local="1 0 0 0 1 0 0 0 1 0 -100 0"/>
    </geometry>
    <geometry name="indicator_sign" model="dial_games.indicator_sign" motion="dial_games.indicator_fall" local="1 0 0 0 1 0 0 0 1 250 384 -5">
      <add_motion name="down" first="0" last="1" length="1"/>
    </geometry>
    <geometry name="strike" model="dial_games.strike" motion="tracks.fade_out" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 560 380 -6">
      <add_motion name="strike" first="0" last="1" length="0.3"/>
    </geometry>
  </resource>
</resources>
