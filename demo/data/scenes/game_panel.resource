<?xml version="1.0" encoding="utf-8"?>
<!-- The game panel "gamepanel": a bar along the bottom edge of the design screen with the menu,
     hint, map and aims buttons and six inventory slots "slots_parent/inventory_0".."5" (the slot's
     mesh is only its hover shape; the count label "count" sits below the item's lower right corner,
     where the item, drawn later, does not cover it; the row stands high enough in the bar for the
     label to stay above the screen's bottom edge); the newest aim "text_aim" just above the bar,
     below a minigame's frame, which would cover it; the aims pop-up "objectives" (fades with
     "obj_show" and "obj_hide") with its five frames "objectives_00".."04" of five lines "text_aim_0".."4" each;
     the hint markers "hint_fx" and "hint_fx_2" (fade out with "hint"); "glow_fx" flashes with
     "glow"; the heroine's reactions "vesnara_get_aim" and "vesnara_solve_aim" (manual flashes);
     the clothes "clothes/scarf" (worn in "location1") and "clothes/scarf_2" ("location2"); the
     diary page "diary/lines_parent" with three item lines (the diary is out of sight from the
     panel's "reset" on, fades in with "ispy_open" and out with "ispy_close", so a page posted
     under it while the location loads stays unseen until its round opens). The hint button's
     "hint" fades it in from 0.3 over one unit of time, the charge. There is no "appear", "working" or "disappear":
     the panel works at once until it is closed. -->
<resources>
  <resource name="gamepanel" type="scene_resource">
    <geometry name="bar" model="game_panel.bar" local="1 0 0 0 1 0 0 0 1 512 48 0"/>
    <button name="menu_button" model="game_panel.menu_button" local="1 0 0 0 1 0 0 0 1 50 48 -1"/>
    <button name="hint_button" model="game_panel.hint_button" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 150 48 -1">
      <add_motion name="hint" first="0.3" last="1" length="1"/>
    </button>
    <button name="room_button" model="game_panel.room_button" local="1 0 0 0 1 0 0 0 1 250 48 -1"/>
    <object name="button_aims_back" local="1 0 0 0 1 0 0 0 1 350 48 -1">
      <button name="aims" model="game_panel.aims"/>
    </object>
    <object name="slots_parent" local="1 0 0 0 1 0 0 0 1 480 58 -1">
      <inventory name="inventory_0" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 0 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
      <inventory name="inventory_1" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 72 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
      <inventory name="inventory_2" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 144 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
      <inventory name="inventory_3" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 216 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
      <inventory name="inventory_4" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 288 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
      <inventory name="inventory_5" model="game_panel.slot" local="1 0 0 0 1 0 0 0 1 360 0 0">
        <text name="count" font_id="0" local="1 0 0 0 1 0 0 0 1 18 -50 -1"/>
      </inventory>
    </object>
    <text name="text_aim" font_id="0" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 30 97 -2">
      <add_motion name="task" first="0" last="1" length="0.25"/>
    </text>
    <geometry name="glow_fx" model="game_panel.hint_fx" motion="tracks.fade_out" local="1 0 0 0 1 0 0 0 1 150 48 -2">
      <add_motion name="reset" first="1" last="1" length="0.01"/>
      <add_motion name="glow" first="0" last="1" length="0.5"/>
    </geometry>
    <flash name="vesnara_get_aim" model="game_panel.get_aim" manual="true" visible_time="1" local="1 0 0 0 1 0 0 0 1 940 130 -2"/>
    <flash name="vesnara_solve_aim" model="game_panel.solve_aim" manual="true" visible_time="1" local="1 0 0 0 1 0 0 0 1 940 180 -2"/>
    <object name="objectives" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 420 -5">
      <add_motion name="obj_show" first="0" last="1" length="0.25"/>
      <add_motion name="obj_hide" first="1" last="0" length="0.25"/>
      <geometry name="frame_back" model="game_panel.objectives_frame" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <object name="objectives_00">
        <text name="text_aim_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 100 -1"/>
        <text name="text_aim_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 55 -1"/>
        <text name="text_aim_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
        <text name="text_aim_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -35 -1"/>
        <text name="text_aim_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -80 -1"/>
      </object>
      <object name="objectives_01">
        <text name="text_aim_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 100 -1"/>
        <text name="text_aim_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 55 -1"/>
        <text name="text_aim_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
        <text name="text_aim_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -35 -1"/>
        <text name="text_aim_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -80 -1"/>
      </object>
      <object name="objectives_02">
        <text name="text_aim_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 100 -1"/>
        <text name="text_aim_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 55 -1"/>
        <text name="text_aim_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
        <text name="text_aim_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -35 -1"/>
        <text name="text_aim_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -80 -1"/>
      </object>
      <object name="objectives_03">
        <text name="text_aim_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 100 -1"/>
        <text name="text_aim_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 55 -1"/>
        <text name="text_aim_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
        <text name="text_aim_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -35 -1"/>
        <text name="text_aim_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -80 -1"/>
      </object>
      <object name="objectives_04">
        <text name="text_aim_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 100 -1"/>
        <text name="text_aim_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 55 -1"/>
        <text name="text_aim_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 10 -1"/>
        <text name="text_aim_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -35 -1"/>
        <text name="text_aim_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -240 -80 -1"/>
      </object>
    </object>
    <geometry name="hint_fx" model="game_panel.hint_fx" motion="tracks.fade_out" local="1 0 0 0 1 0 0 0 1 -1000 -1000 0">
      <add_motion name="hint" first="0" last="1" length="1"/>
    </geometry>
    <geometry name="hint_fx_2" model="game_panel.hint_fx" motion="tracks.fade_out" local="1 0 0 0 1 0 0 0 1 -1000 -1000 0">
      <add_motion name="hint" first="0" last="1" length="1"/>
    </geometry>
    <object name="clothes" local="1 0 0 0 1 0 0 0 1 980 48 -2">
      <geometry name="scarf" model="game_panel.scarf" location1="true"/>
      <geometry name="scarf_2" model="game_panel.scarf" location2="true"/>
    </object>
    <object name="diary" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 900 400 -2">
      <add_motion name="reset" first="0" last="0" length="0.01"/>
      <add_motion name="ispy_open" first="0" last="1" length="0.5"/>
      <add_motion name="ispy_close" first="1" last="0" length="0.5"/>
      <object name="lines_parent">
        <text name="text_items_0" font_id="0" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
        <text name="text_items_1" font_id="0" local="1 0 0 0 1 0 0 0 1 0 -30 0"/>
        <text name="text_items_2" font_id="0" local="1 0 0 0 1 0 0 0 1 0 -60 0"/>
      </object>
    </object>
    <!-- Hidden-object mode: where the timed help arrows point while the player searches. -->
    <object name="help_hint" local="1 0 0 0 1 0 0 0 1 900 560 -2"/>
  </resource>
</resources>
