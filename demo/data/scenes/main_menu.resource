<?xml version="1.0" encoding="utf-8"?>
<!-- The main menu "mainmenu", its appear overlay "main_menu_appear" and the page-turn overlay
     "page_rotate" it is built into.
     The menu fades in and out over 0.125 s and keeps a looping "working" motion, so it works
     until it is closed. "start" and "game_start" each last 0.25 s (on "start_effect").
     The menu has only the buttons the game answers: no "high_score" nor "help".
     "text_parent" holds the welcome line and the profile line. The buttons (on the track "dim",
     alpha 1 to 0.4) brighten with "normal" (whose end pose the game's menu shows from its first
     opening on) and dim with "fade_out" while the options window is open ("fade_in" brings them
     back). The direct child
     "text_profile_select" of "main_menu_back" is the credits button; "kdx_logo" and
     "kdx_copyright" are the partner logo's places. The overlay's "rt" fades in over 0.25 s with
     "appear" and out with "disappear"; its "target" is where the menu (or a location) goes. -->
<resources>
  <resource name="mainmenu" type="scene_resource">
    <object name="main_menu_back" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="working" first="1" last="1" length="1" loop="true"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="background" model="main_menu.background"/>
      <object name="start_effect" motion="tracks.hold">
        <add_motion name="start" first="0" last="1" length="0.25"/>
        <add_motion name="game_start" first="0" last="1" length="0.25"/>
      </object>
      <object name="buttons" motion="tracks.dim" local="1 0 0 0 1 0 0 0 1 0 0 -1">
        <add_motion name="normal" first="1" last="0" length="0.25"/>
        <add_motion name="fade_out" first="0" last="1" length="0.25"/>
        <add_motion name="fade_in" first="1" last="0" length="0.25"/>
        <button name="start" model="main_menu.start" local="1 0 0 0 1 0 0 0 1 0 120 0"/>
        <button name="options" model="main_menu.options" local="1 0 0 0 1 0 0 0 1 0 -20 0"/>
        <button name="quit" model="main_menu.quit" local="1 0 0 0 1 0 0 0 1 0 -160 0"/>
      </object>
      <object name="text_parent" local="1 0 0 0 1 0 0 0 1 0 0 -1">
        <text name="text_profile_welcome" font_id="0" local="1 0 0 0 1 0 0 0 1 -480 330 0"/>
        <button name="text_profile_select" model="main_menu.profile_select" local="1 0 0 0 1 0 0 0 1 380 320 0"/>
      </object>
      <button name="text_profile_select" model="main_menu.credits" local="1 0 0 0 1 0 0 0 1 380 -320 -1"/>
      <object name="kdx_logo" local="1 0 0 0 1 0 0 0 1 -380 -320 -1"/>
      <object name="kdx_copyright" local="1 0 0 0 1 0 0 0 1 -380 -350 -1"/>
    </object>
  </resource>
  <resource name="main_menu_appear" type="scene_resource">
    <geometry name="flash" model="main_menu.appear_flash" motion="tracks.fade_out" local="1 0 0 0 1 0 0 0 1 512 504 -2">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
    </geometry>
  </resource>
  <resource name="page_rotate" type="scene_resource">
    <object name="rt" motion="tracks.fade_out">
      <add_motion name="appear" first="1" last="0" length="0.25"/>
      <add_motion name="disappear" first="0" last="1" length="0.25"/>
      <object name="target"/>
    </object>
  </resource>
</resources>
