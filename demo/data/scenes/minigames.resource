<?xml version="1.0" encoding="utf-8"?>
<!-- The minigames: each has a "border" (close, skip, description) at sort 10 in front, a
     "timeline" carrying the shared motions "start", "fill" (1 s, the skip charge) and "complete",
     and its own objects. "minigame_effect" is the special effect that "victory" opens: it fades in,
     works for 0.5 s and fades out again, where the game places it (offscreen="true" tells the data
     check so). -->
<resources>
  <resource name="minigame_effect" type="scene_resource" offscreen="true">
    <geometry name="sparkle" model="minigames.sparkle" motion="tracks.fade_in">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="0.5"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
    </geometry>
  </resource>
  <!-- A click anywhere snips: "hit1".."hit3" (0.5 s) on the cutter, each breaking the wire a
       little at its half ("break1".."break3", 0.25 s). -->
  <resource name="wire" type="scene_resource">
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
    <geometry name="wire" model="minigames.wire" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="break1" first="0" last="1" length="0.25"/>
      <add_motion name="break2" first="0" last="1" length="0.25"/>
      <add_motion name="break3" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="cutter" model="minigames.cutter" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 512 460 -5">
      <add_motion name="hit1" first="0" last="1" length="0.5"/>
      <add_motion name="hit2" first="0" last="1" length="0.5"/>
      <add_motion name="hit3" first="0" last="1" length="0.5"/>
    </geometry>
  </resource>
  <!-- A keypad of 18 keys that hide while pressed; it has no solution. -->
  <resource name="phone" type="scene_resource">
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
    <geometry name="body" model="minigames.phone_body" local="1 0 0 0 1 0 0 0 1 512 384 5"/>
    <geometry name="button_lt" model="minigames.key_lt" local="1 0 0 0 1 0 0 0 1 432 540 -5"/>
    <geometry name="button_t" model="minigames.key_t" local="1 0 0 0 1 0 0 0 1 512 540 -5"/>
    <geometry name="button_rt" model="minigames.key_rt" local="1 0 0 0 1 0 0 0 1 592 540 -5"/>
    <geometry name="button_1" model="minigames.key_1" local="1 0 0 0 1 0 0 0 1 432 490 -5"/>
    <geometry name="button_2" model="minigames.key_2" local="1 0 0 0 1 0 0 0 1 512 490 -5"/>
    <geometry name="button_3" model="minigames.key_3" local="1 0 0 0 1 0 0 0 1 592 490 -5"/>
    <geometry name="button_4" model="minigames.key_4" local="1 0 0 0 1 0 0 0 1 432 440 -5"/>
    <geometry name="button_5" model="minigames.key_5" local="1 0 0 0 1 0 0 0 1 512 440 -5"/>
    <geometry name="button_6" model="minigames.key_6" local="1 0 0 0 1 0 0 0 1 592 440 -5"/>
    <geometry name="button_7" model="minigames.key_7" local="1 0 0 0 1 0 0 0 1 432 390 -5"/>
    <geometry name="button_8" model="minigames.key_8" local="1 0 0 0 1 0 0 0 1 512 390 -5"/>
    <geometry name="button_9" model="minigames.key_9" local="1 0 0 0 1 0 0 0 1 592 390 -5"/>
    <geometry name="button_lb" model="minigames.key_lb" local="1 0 0 0 1 0 0 0 1 432 340 -5"/>
    <geometry name="button_0" model="minigames.key_0" local="1 0 0 0 1 0 0 0 1 512 340 -5"/>
    <geometry name="button_rb" model="minigames.key_rb" local="1 0 0 0 1 0 0 0 1 592 340 -5"/>
    <geometry name="button_b" model="minigames.key_b" local="1 0 0 0 1 0 0 0 1 512 290 -5"/>
    <geometry name="button_talk" model="minigames.key_talk" local="1 0 0 0 1 0 0 0 1 452 230 -5"/>
    <geometry name="button_end" model="minigames.key_end" local="1 0 0 0 1 0 0 0 1 572 230 -5"/>
  </resource>
</resources>
