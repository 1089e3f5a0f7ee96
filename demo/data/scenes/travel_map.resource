<?xml version="1.0" encoding="utf-8"?>
<!-- The travel map "diary": a page with one button per location page ("1".."3", shown once the
     page is completed), marks "location0".."location3" (mark N + 1 beside button N, mark 0 beside
     the description when nothing is selected), the description "diary_text" and "close".
     The page fades in with "start", holds with "main" and "visible", fades out with "hide" and in
     again with "show" when the map turns to a completed page. The loading note hides with "start"
     and "visible", pulses with "loading" and fades out with "complete". There is no "working"
     motion: the map works until it is closed. -->
<resources>
  <resource name="diary" type="scene_resource">
    <geometry name="page" model="diary.page" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 10">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="main" first="1" last="1" length="1" loop="true"/>
      <add_motion name="visible" first="1" last="1" length="0.1"/>
      <add_motion name="hide" first="1" last="0.2" length="0.25"/>
      <add_motion name="show" first="0.2" last="1" length="0.25"/>
    </geometry>
    <geometry name="loading_note" model="diary.loading" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 160 0">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="visible" first="0" last="0" length="0.1"/>
      <add_motion name="loading" first="0.3" last="1" length="0.5" loop="true"/>
      <add_motion name="complete" first="1" last="0" length="0.25"/>
    </geometry>
    <button name="1" model="diary.button_1" local="1 0 0 0 1 0 0 0 1 260 560 0"/>
    <button name="2" model="diary.button_2" local="1 0 0 0 1 0 0 0 1 260 480 0"/>
    <button name="3" model="diary.button_3" local="1 0 0 0 1 0 0 0 1 260 400 0"/>
    <geometry name="location0" model="diary.mark" local="1 0 0 0 1 0 0 0 1 410 300 -1"/>
    <geometry name="location1" model="diary.mark" local="1 0 0 0 1 0 0 0 1 130 560 -1"/>
    <geometry name="location2" model="diary.mark" local="1 0 0 0 1 0 0 0 1 130 480 -1"/>
    <geometry name="location3" model="diary.mark" local="1 0 0 0 1 0 0 0 1 130 400 -1"/>
    <text name="diary_text" font_id="0" local="1 0 0 0 1 0 0 0 1 440 310 -1"/>
    <button name="close" model="diary.close" local="1 0 0 0 1 0 0 0 1 880 640 -1"/>
  </resource>
</resources>
